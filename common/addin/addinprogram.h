#pragma once
// What sets one add-in settings program apart from the others: its side of the handshake, its
// window's frame, and the variants of the shared dialogs it uses.
#include "common/addin/bardat.h"
#include "common/addin/datatype.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct AddinProgram {
    QString name;                    // "DataMatch1300"
    QByteArray dataId;               // written at bytes 466-468 of Para0
    QList<QByteArray> acceptedIds;   // accepted there on loading
    // Strings read for each accepted SetCount (the index); -1 marks a count that is refused.
    QList<int> stringsForCount;
    // The letter that names ParaN in a read-failure message.
    QString failureLetters;
    QString captionSuffix;           // after the job name: " 設定"
    QString modelSeparator;          // before "(VAZ-1300)": " ", or nothing
    QString applicationTitle;
    QString discardTitle;            // empty: the window caption
    QStringList pageNodes;           // the navigation tree's page nodes, in order
    QString saveNode;                // "更新" or "確定"
    // The program that opens with its defaults instead of ending when the key is unusable.
    bool lenient = false;
    QString captionWithoutJob = {};  // lenient: the caption start when there is no job name
    int wavWidth = 15;               // bytes of the WAV file name in the buzzer strings
    // The shared barcode dialog; nullptr where the program has a barcode dialog of its own.
    const BarVariant *barcode = nullptr;
    // The data types of the program's items and the digits their display allows.
    const DataTypeList *dataTypes = nullptr;
    DigitLimits itemDigits = {};
    // Drop-down lists of the main window discard Enter too, not only the keys that type.
    bool listsDiscardEnter = false;

    int stringsRead(int count) const {
        return count >= 0 && count < stringsForCount.size() ? stringsForCount[count] : -1;
    }
};

namespace addinprograms {
const AddinProgram &scanMatch();
const AddinProgram &dataMatch();
const AddinProgram &stockIO();
const AddinProgram &kanbanCheck();
const AddinProgram &dateCheck();
const AddinProgram &pickCheck();
// By name; nullptr for an unknown name.
const AddinProgram *byName(const QString &name);
} // namespace addinprograms
