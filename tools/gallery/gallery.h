#pragma once
// Every window the programs have, built in a typical state for a picture.
// Each area adds its windows in a file of its own here (entries_<area>.cpp):
//   GALLERY_ENTRY(main-window) { return new TMainForm; }
#include <QString>
#include <functional>
#include <vector>

class QWidget;

struct GalleryEntry {
    QString name;                          // file name of the picture, without ".png"
    std::function<QWidget *()> create;     // the window, ready to be shown
};

std::vector<GalleryEntry> &galleryEntries();

struct GalleryRegistration {
    GalleryRegistration(const char *name, QWidget *(*create)()) {
        galleryEntries().push_back({QString::fromUtf8(name), create});
    }
};

#define GALLERY_CONCAT2(a, b) a##b
#define GALLERY_CONCAT(a, b) GALLERY_CONCAT2(a, b)
#define GALLERY_ENTRY(name)                                                                              \
    static QWidget *GALLERY_CONCAT(galleryCreate, __LINE__)();                                           \
    static const GalleryRegistration GALLERY_CONCAT(galleryReg, __LINE__)(#name, &GALLERY_CONCAT(galleryCreate, __LINE__)); \
    static QWidget *GALLERY_CONCAT(galleryCreate, __LINE__)()
