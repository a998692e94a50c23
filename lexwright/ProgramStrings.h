#pragma once
// The builder's own entries of the string table (its title, messages and the
// names its splash and About windows show), registered when it starts.
namespace Lexwright {

void RegisterProgramStrings();

} // namespace Lexwright
