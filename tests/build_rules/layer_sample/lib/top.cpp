// A file directly in the root belongs to no area and may include any.
#include "lib/high/high.h"
