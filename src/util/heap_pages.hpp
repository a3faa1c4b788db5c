// Large pages for the main heap. Each first touch of a small page costs a fault, and on
// virtual machines a fault costs many microseconds; a run that parses thousands of files
// touches hundreds of thousands of pages. Asking for large pages (where the kernel gives
// them on request) cuts those faults by the ratio of the page sizes.
#pragma once

namespace dulko {

/// Once, at process start: the heap grows in steps large enough to hold large pages, and
/// what it holds so far is advised for them. Harmless where large pages are unavailable.
void set_up_heap_pages();

/// Advises the part of the heap that grew since the last call, and on a thread with a heap
/// of its own that heap; cheap when nothing changed. Called before each large batch of
/// allocations (a document, a formatted text, a worker's reply).
void advise_new_heap_pages();

/// Gives the kernel back the free pages inside the heap. A large file's stages free many
/// small blocks that stay in memory among live ones, and the next stage's large tables
/// (a parse, which maps its own) cannot reuse them. Costs a walk of the free blocks.
void release_free_heap();

}  // namespace dulko
