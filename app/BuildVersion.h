#pragma once
// The program's version (the project's version in CMakeLists.txt) and the git commit it was
// built from ("unknown" outside a checkout, with "-modified" when the tree had changes).
namespace app {

const char* ProgramVersion();
const char* BuildCommit();

}  // namespace app
