#pragma once

namespace engine {

// The C library's heap, for memory in play. Large blocks (a decoded atlas page,
// a decoded sound, a font's tables) get mappings of their own, so that freeing
// one gives its pages back to the system at once rather than leaving them in a
// heap that keeps them; call once at start, before anything large is made.
void TuneHeap();

// Gives the system back the free pages the heaps still hold (after the loader's
// decoding, say). Costs a walk of the free lists: not for every frame.
void ReturnFreeHeap();

}  // namespace engine
