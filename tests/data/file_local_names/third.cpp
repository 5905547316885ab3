// Input of the test file_local_names_finds_clash: repeats an alias of the same type, which is allowed.
namespace {
using Alias = int;
}  // namespace

int ThirdValue() { return Alias{3}; }
