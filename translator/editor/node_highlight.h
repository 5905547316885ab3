#pragma once

#include <string>

namespace ventrix {

// The job tree marks its selected node white on blue; a node that loses the selection goes
// back to black on white. A key the tree does not hold is left alone.
void gsHighlightNode(const std::string& key);
void gsUnhighlightNode(const std::string& key);

}  // namespace ventrix
