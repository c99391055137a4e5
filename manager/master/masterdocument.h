#pragma once
// The master being edited, apart from any window: its records (a MasterStore), its layout, the
// page in view, whether it changed, and the file commands that do not ask the user anything.
// A command that has to write the page back first reports what stopped it through inputError
// or fileError and leaves everything as it was.
#include "common/platform/namelock.h"
#include "manager/master/masterlayout.h"
#include "manager/master/masterpage.h"
#include "manager/master/mastersave.h"
#include "manager/master/masterstore.h"

#include <QObject>
#include <QString>

#include <memory>

namespace platform {
class NewFile;
}

namespace master {

class MasterDocument : public QObject {
    Q_OBJECT
public:
    explicit MasterDocument(const QString &tempFolder, QObject *parent = nullptr);
    ~MasterDocument() override;

    bool isOpen() const { return store_ != nullptr; }
    bool modified() const { return modified_; }
    void setModified(bool on);
    // The file being edited; empty for a new master not yet saved.
    const QString &path() const { return path_; }
    const TMasterLayout &layout() const { return layout_; }
    MasterStore *store() const { return store_.get(); }
    MasterPage *page() const { return page_.get(); }

    // Starts on the master at path (empty: a new one without records), first page in view. On
    // failure the master edited so far stays.
    platform::FileError open(const QString &path, const TMasterLayout &layout);
    void close();

    // Writes the page back; false (after inputError or fileError) when the command must stop.
    bool commitPage();
    // Reads the page at its record again; on a failed read fileError and the document closes.
    bool refresh();
    // The page from record top (from 1) on; false when the page could not be written back.
    bool showAt(qint64 top);

    // "ページ n / m": pages of 20 records, the place after the last record counted in.
    qint64 pageNumber() const;
    qint64 pageCount() const;
    bool firstPage();
    bool lastPage();
    // The page that holds record (from 1, 1 to count()), that record at its top.
    bool goTo(qint64 record);
    // Searches the key from record `from` (from 1) on and shows the record found at the top of
    // the page; the record number, 0 when no record has that key, -1 after a failure.
    qint64 find(const QString &key, qint64 from);

    // A cell typed into: the text kept, or nothing when it was refused.
    std::optional<QString> type(int row, int field, const QString &text);
    // A blank record before the row; the record of the row removed.
    bool insertBefore(int row);
    bool removeAt(int row);
    // Drops what was typed into the place for a new record.
    void clearPending();

    // Saves under the name lock of target; unless the lock was held nothing was tried. A saved
    // master becomes the document's file.
    struct Saved {
        platform::NameLock::Outcome lock = platform::NameLock::Outcome::Held;
        SaveResult result;
    };
    Saved save(const QString &target, const ReplacementFactory &replacements = realReplacements());

    // The file to send: the master itself while unchanged, else a copy streamed into snapshot.
    platform::FileError sendFile(platform::NewFile &snapshot, QString *file) const;

signals:
    void inputError(const QString &message);
    void fileError();
    // The records in view changed (another page, other rows, another master).
    void pageChanged();
    // Another master or layout: the columns changed too.
    void reset();
    void modifiedChanged(bool modified);

private:
    QString tempFolder_;
    QString path_;
    TMasterLayout layout_;
    std::unique_ptr<MasterStore> store_;
    std::unique_ptr<MasterPage> page_;
    bool modified_ = false;
};

} // namespace master
