#pragma once
// Every window the programs have, built in a typical state for a picture.
#include <QString>
#include <functional>
#include <vector>

class QWidget;

struct GalleryEntry {
    QString name;                          // file name of the picture, without ".png"
    std::function<QWidget *()> create;     // the window, ready to be shown
};

std::vector<GalleryEntry> galleryEntries();
