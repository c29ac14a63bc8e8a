// The web toolchain's C library defines PAGE_SIZE as a macro, which would
// rewrite any constant of that name in our code; nothing of ours needs the
// macro. Only the web build sees this.
#pragma once
#include_next <limits.h>
#undef PAGE_SIZE
