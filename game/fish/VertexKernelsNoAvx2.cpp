// Builds without the AVX2 loops (targets other than x86-64, such as the browser): the
// portable loops are the only ones.
#include "game/fish/VertexKernels.h"

const VertexKernels* VertexKernels::Avx2() { return nullptr; }
const VertexKernels* VertexKernels::Avx512() { return nullptr; }
