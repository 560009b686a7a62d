// Builds without vector loops of their own (targets other than x86-64 and the browser): the
// portable loops are the only ones.
#include "game/fish/VertexKernels.h"

const VertexKernels* VertexKernels::Avx2() { return nullptr; }
const VertexKernels* VertexKernels::Avx512() { return nullptr; }
const VertexKernels* VertexKernels::Simd128() { return nullptr; }
