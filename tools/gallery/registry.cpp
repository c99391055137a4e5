/*
 * Entries live in a function-local static, built on first use.
 */
#include "tools/gallery/gallery.h"

std::vector<GalleryEntry> &galleryEntries() {
    static std::vector<GalleryEntry> entries;
    return entries;
}
