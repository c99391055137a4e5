#include "tools/gallery/gallery.h"

#include "addins/KanbanCheck1300/kanbanform.h"
#include "common/addin/memoryhandshakekey.h"

#include <QTreeWidget>

namespace {

// A job that uses every page: a data class read by barcode with a master, several pages per
// delivery note, quantities typed, and a result file of four fields.
kanban::Settings sample() {
    kanban::Settings s = kanban::defaults();
    s.dataClass.used = true;
    s.dataClass.name = u"作業者"_qs;
    s.dataClass.most = u"10"_qs;
    s.dataClass.barcode = true;
    s.dataClass.master = true;
    s.dataClass.masterFile = u"WORKER.DAT"_qs;
    s.dataClassBar.BarType = u"K"_qs;
    s.pages = true;
    s.partBar.BarType = u"AQ"_qs;
    s.inputCount = true;
    s.sending = true;
    s.sendFile = u"KANBAN.DAT"_qs;
    s.fieldCount = 4;
    s.fields[0] = {u'n', 1, 7};
    s.fields[1] = {u'C', 1, 13};
    s.fields[2] = {u'Y', 999, 5};
    s.fields[3] = {u'<', 1, 10};
    return s;
}

QWidget *kanbanPage(int page) {
    const auto values = MemoryHandshakeKey::job(u"部品納入"_qs, 1, {*kanban::buildPara0(sample())});
    auto *form = new kanban::TKanbanMainForm(MemoryHandshakeKey::opener(values));
    form->start();
    form->TreeView1Click(form->tree()->topLevelItem(page));
    return form;
}

} // namespace

GALLERY_ENTRY(addin-kanbancheck-dataclass) {
    return kanbanPage(0);
}

GALLERY_ENTRY(addin-kanbancheck-note) {
    return kanbanPage(1);
}

GALLERY_ENTRY(addin-kanbancheck-operation) {
    return kanbanPage(2);
}

GALLERY_ENTRY(addin-kanbancheck-send) {
    return kanbanPage(3);
}
