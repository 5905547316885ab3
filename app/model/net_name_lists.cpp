/*
 * Turns net-name patterns into token lists and matches whole names against them. Compile reads a
 * pattern into tokens and MatchTokens runs a text through them. CompiledNamePatterns does this for
 * a list with both sides upper-cased, while gfTextLike compiles its pattern on each call and
 * leaves case alone. The shared lists hang on the program state and are made at first use.
 */
#include "app/model/net_name_lists.h"

#include <cctype>
#include <memory>
#include <utility>

#include "app/base/program_state.h"

namespace qx {
namespace {

using Token = detail::LikeToken;

// False for a malformed pattern.
bool Compile(const std::string& pattern, std::vector<Token>& tokens) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    Token t;
    const char c = pattern[i];
    if (c == '?') {
      t.kind = Token::AnyOne;
    } else if (c == '#') {
      t.kind = Token::Digit;
    } else if (c == '*') {
      if (!tokens.empty() && tokens.back().kind == Token::Star) continue;  // one star does what many do
      t.kind = Token::Star;
    } else if (c == '[') {
      const size_t close = pattern.find(']', i + 1);
      if (close == std::string::npos) return false;
      std::string body = pattern.substr(i + 1, close - i - 1);
      i = close;
      if (body.empty()) continue;  // "[]" matches the empty text
      t.kind = Token::Set;
      size_t k = 0;
      if (body[0] == '!') {
        t.negate = true;
        k = 1;
      }
      // Single characters and ranges are both stored as a low and high pair, so "[A-CX]" gives the
      // set "ACXX". A "-" with nothing after it stands for itself: "[A-]" gives "AA--".
      for (; k < body.size(); ++k) {
        char low = body[k], high = body[k];
        if (k + 2 < body.size() && body[k + 1] == '-') {
          high = body[k + 2];
          k += 2;
          // A reversed range such as "[Z-A]" makes the whole pattern malformed; both callers then
          // discard the tokens read so far.
          if (high < low) return false;
        }
        t.set += low;
        t.set += high;
      }
    } else {
      t.c = c;
    }
    tokens.push_back(std::move(t));
  }
  return true;
}

bool MatchOne(const Token& t, char c) {
  switch (t.kind) {
    case Token::Char: return t.c == c;
    case Token::AnyOne: return true;
    case Token::Digit: return std::isdigit(static_cast<unsigned char>(c)) != 0;
    case Token::Set: {
      bool in = false;
      for (size_t k = 0; k + 1 < t.set.size() && !in; k += 2) in = c >= t.set[k] && c <= t.set[k + 1];
      return in != t.negate;
    }
    case Token::Star: return false;
  }
  return false;
}

bool MatchTokens(const std::string& text, const std::vector<Token>& tokens) {
  // Greedy match that backs up to the last star: time bounded by text length x pattern length.
  size_t t = 0, p = 0, starP = std::string::npos, starT = 0;
  while (t < text.size()) {
    if (p < tokens.size() && tokens[p].kind == Token::Star) {
      starP = p++;
      starT = t;
    } else if (p < tokens.size() && MatchOne(tokens[p], text[t])) {
      ++p;
      ++t;
    } else if (starP != std::string::npos) {
      // On a mismatch the last star takes one more character and matching resumes just after it.
      // With "*AC" on "ABAC", A matches, B fails against C, the star grows until it holds "AB",
      // and then "AC" matches.
      p = starP + 1;
      t = ++starT;
    } else {
      return false;
    }
  }
  while (p < tokens.size() && tokens[p].kind == Token::Star) ++p;
  return p == tokens.size();
}

// Changes ASCII letters alone, whatever the locale; other bytes pass through as they are.
std::string UpperText(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return text;
}

}  // namespace

CompiledNamePatterns::CompiledNamePatterns(const std::vector<std::string>& list) {
  for (const std::string& pattern : list) {
    if (pattern.empty()) continue;
    std::vector<Token> tokens;
    if (Compile(UpperText(pattern), tokens)) patterns_.push_back(std::move(tokens));
  }
}

bool CompiledNamePatterns::Matches(const std::string& name) const {
  if (patterns_.empty()) return false;
  return MatchesUpper(UpperText(name));
}

bool CompiledNamePatterns::MatchesUpper(const std::string& upperName) const {
  for (const auto& tokens : patterns_)
    if (MatchTokens(upperName, tokens)) return true;
  return false;
}

std::string CompiledNamePatterns::Upper(std::string name) { return UpperText(std::move(name)); }

// A list made with size 1 holds one empty element, which compiles to no pattern and so matches no
// net. "+##V" takes "+12V" but not "+5V", which "+#V" covers.
NetNameLists::NetNameLists()
    : gasvPowerNets{"+#V", "+##V", "#V", "##V", "VCC", "+V#*"},
      gasvGroundNets{"Gnd", "?Gnd"},
      gasvClockNets{"Clk"},
      gasvSignalNets(1),
      gasvBScanTapNets{"*TCK", "*TCLK", "*TDI", "*TDO", "*TMS", "*TRST"},
      gasvCriticalNets(1),
      gasvTrueNCNets{"NC_MH#*", "NC_MT#*", "NC_TH#*", "NC_LB#*", "NC_HS#*", "NC_no_refdes*"},
      gasvNoProbeNets(1),
      gasvNoAccessNets(1),
      gasvNoManualNets(1),
      gasvCriticalProbeNets(1),
      gasvDualStageNets(1) {}

NetNameLists& gNetNameLists() {
  ProgramState& p = Program();
  if (!p.netNameLists) p.netNameLists = std::make_shared<NetNameLists>();
  return *p.netNameLists;
}

bool gfTextLike(const std::string& text, const std::string& pattern) {
  std::vector<Token> tokens;
  if (!Compile(pattern, tokens)) return false;
  return MatchTokens(text, tokens);
}

}  // namespace qx
