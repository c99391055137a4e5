/*
 * Adds the main window, as built by its default constructor, to the gallery.
 */
#include "tools/gallery/gallery.h"

#include "manager/app/mainform.h"

GALLERY_ENTRY(main-window) {
    return new TMainForm;
}
