/*
 * Builds one page that stacks four TNEdit boxes in a form layout, each labelled with the state it
 * shows: empty, signed with a minimum of -999, decimal, and read-only.
 */
#include "tools/gallery/gallery.h"

#include "common/nedit.h"
#include "common/ui/fonts.h"

#include <QFormLayout>
#include <QWidget>

// The numeric edit box in its typical states, one under the other.
GALLERY_ENTRY(nedit) {
    auto *page = new QWidget;
    page->setFont(ui::japaneseFont());
    auto *form = new QFormLayout(page);

    auto *empty = new TNEdit;
    form->addRow(QStringLiteral("empty"), empty);

    auto *signedBox = new TNEdit;
    signedBox->setCanNegative(true);
    signedBox->setMinValue(-999);
    // Given with an explicit plus sign, in a box that also accepts negatives.
    signedBox->setText(QStringLiteral("+12"));
    form->addRow(QStringLiteral("CanNegative"), signedBox);

    auto *decimal = new TNEdit;
    decimal->setCanDot(true);
    decimal->setText(QStringLiteral("0.25"));
    form->addRow(QStringLiteral("CanDot"), decimal);

    auto *readOnly = new TNEdit;
    readOnly->setText(QStringLiteral("300"));
    readOnly->setReadOnly(true);
    form->addRow(QStringLiteral("ReadOnly"), readOnly);

    // The width is fixed at 240; the height comes from the page's size hint, so no row is clipped.
    page->resize(240, page->sizeHint().height());
    return page;
}
