// Every window of the gallery, at the programs' font: no visible text is cut by its widget and no
// widget pokes out of the frame that holds it.
#include "tools/gallery/gallery.h"

#include "common/ui/fonts.h"
#include "common/ui/translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTextDocument>
#include <QtMath>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

namespace {

// Windows another engineer is rebuilding; they are laid out again there.
const std::set<QString> &excluded() {
    // The set is empty, so every gallery entry is checked. A name added here is skipped.
    static const std::set<QString> names;
    return names;
}

// Builds a path from the widget's named ancestors up to its window, leaving out Qt's internal qt_
// widgets; an unnamed widget is named by its class. For example, OkBtn inside a frame named Panel
// gives Panel/OkBtn.
QString describe(const QWidget *w) {
    QString path = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    for (const QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(u"qt_"))
            path = p->objectName() + u'/' + path;
    }
    return path;
}

// As wide as the text advances, as tall as its ink: a line's leading may be cut, a glyph may not.
QSize textSize(const QFontMetrics &metrics, const QString &text) {
    // Height adds each line's ink height, with an empty line counting as a full line spacing:
    // "A\n\nB" is ink(A) + lineSpacing + ink(B). Width is the widest line's advance, with &
    // mnemonic markers not counted.
    int height = 0;
    for (const QString &line : text.split(u'\n'))
        height += line.isEmpty() ? metrics.lineSpacing() : metrics.tightBoundingRect(line).height();
    return {metrics.size(Qt::TextShowMnemonic, text).width(), height};
}

// Both dimensions must fit; a need equal to the room fits.
bool fits(QSize need, QRect room) {
    return need.width() <= room.width() && need.height() <= room.height();
}

QString sizeText(QSize need, QRect room) {
    return QStringLiteral(" needs %1x%2, has %3x%4")
        .arg(need.width()).arg(need.height()).arg(room.width()).arg(room.height());
}

class TextFit {
public:
    // Holds one line per problem, used in the failure message; when it is empty, the window
    // passed.
    QStringList problems;

    void check(const QWidget *window) {
        // findChildren walks all descendants, not only direct children. Hidden widgets and
        // separate windows such as popups are skipped. Every widget is checked against its parent,
        // then gets at most one text check, chosen by the first kind it matches.
        for (const QWidget *w : window->findChildren<QWidget *>()) {
            if (!w->isVisibleTo(window) || w->isWindow())
                continue;
            checkInsideParent(w);
            if (auto *label = qobject_cast<const QLabel *>(w))
                checkLabel(label);
            else if (auto *box = qobject_cast<const QGroupBox *>(w))
                checkGroupBox(box);
            else if (auto *combo = qobject_cast<const QComboBox *>(w))
                checkCombo(combo);
            else if (auto *list = qobject_cast<const QListView *>(w))
                checkList(list);
            else if (auto *button = qobject_cast<const QAbstractButton *>(w))
                checkButton(button);
        }
    }

private:
    void report(const QWidget *w, const QString &text, const QString &what) {
        problems << describe(w) + QStringLiteral(" \"") + text + QStringLiteral("\"") + what;
    }

    // A child laid partly outside its parent is cut by it; inside a group box, by its frame.
    void checkInsideParent(const QWidget *w) {
        const QWidget *parent = w->parentWidget();
        // Children of a scroll area's viewport and containers are skipped, since they may extend
        // past those widgets and scroll.
        if (!parent || parent->objectName() == u"qt_scrollarea_viewport"
            || parent->objectName() == u"qt_scrollarea_hcontainer" || parent->objectName() == u"qt_scrollarea_vcontainer")
            return;
        // Inside a group box, the room is the style's frame rectangle rather than the whole box,
        // so a child that crosses the frame line counts as cut.
        QRect room = parent->rect();
        if (auto *box = qobject_cast<const QGroupBox *>(parent)) {
            QStyleOptionGroupBox option;
            option.initFrom(box);
            option.text = box->title();
            option.lineWidth = 1;
            option.subControls = QStyle::SC_GroupBoxFrame;
            room = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, box);
        }
        // QRect::contains needs the whole geometry inside the room; touching the edges from inside
        // still passes.
        if (!room.contains(w->geometry()))
            report(w, QString(), QStringLiteral(" lies outside %1 (%2,%3 %4x%5 in %6x%7)")
                                     .arg(describe(parent)).arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())
                                     .arg(room.width()).arg(room.height()));
    }

    void checkLabel(const QLabel *label) {
        // Word-wrapped labels fit by breaking their lines, which this measure does not model, so
        // they are skipped.
        if (label->text().isEmpty() || label->wordWrap())
            return;
        // The room is the contents rectangle less the margin on every side, then less any positive
        // indent on the width.
        QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
        if (label->indent() > 0)
            room.setWidth(room.width() - label->indent());
        QSize need = textSize(label->fontMetrics(), label->text());
        // Text that may be rich is laid out as HTML with no document margin, so tags do not count
        // toward its width. qCeil rounds fractional sizes up, so a 0.3 px overflow is still
        // reported.
        if (Qt::mightBeRichText(label->text())) {
            QTextDocument document;
            document.setDefaultFont(label->font());
            document.setDocumentMargin(0);
            document.setHtml(label->text());
            need = QSize(qCeil(document.idealWidth()), qCeil(document.size().height()));
        }
        if (!fits(need, room))
            report(label, label->text(), sizeText(need, room));
    }

    void checkButton(const QAbstractButton *button) {
        if (button->text().isEmpty())
            return;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        // Only push buttons, check boxes and radio buttons are measured; other button kinds, such
        // as tool buttons, return here.
        QStyle::SubElement element = QStyle::SE_PushButtonContents;
        if (qobject_cast<const QCheckBox *>(button))
            element = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<const QRadioButton *>(button))
            element = QStyle::SE_RadioButtonContents;
        else if (!qobject_cast<const QPushButton *>(button))
            return;
        // The contents rectangle of a check or radio box leaves out its indicator, so the text
        // must fit beside it.
        const QRect room = button->style()->subElementRect(element, &option, button);
        QSize need = textSize(button->fontMetrics(), button->text());
        // An icon adds its own width plus 4 pixels to the text width.
        if (!button->icon().isNull())
            need.rwidth() += button->iconSize().width() + 4;
        if (!fits(need, room))
            report(button, button->text(), sizeText(need, room));
    }

    // The style places the title; it is cut where that place leaves the box.
    void checkGroupBox(const QGroupBox *box) {
        if (box->title().isEmpty())
            return;
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        // A checkable box includes the check box sub-control, so the style places the title beside
        // it.
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        if (box->isCheckable())
            option.subControls |= QStyle::SC_GroupBoxCheckBox;
        const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        // Only the title's rectangle is tested against the box; the report gives both geometries.
        if (!box->rect().contains(label))
            report(box, box->title(), QStringLiteral(" has its title at %1,%2 %3x%4 in %5x%6")
                                          .arg(label.x()).arg(label.y()).arg(label.width()).arg(label.height())
                                          .arg(box->width()).arg(box->height()));
    }

    // The text the closed box shows; its list opens as wide as it needs.
    void checkCombo(const QComboBox *combo) {
        // Only the shown text is checked; an empty current text has nothing to cut.
        const QString text = combo->currentText();
        if (text.isEmpty())
            return;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        // The room is the style's edit field, which excludes the frame and the arrow.
        const QRect room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        const QSize need = textSize(combo->fontMetrics(), text);
        if (!fits(need, room))
            report(combo, text, sizeText(need, room));
    }

    void checkList(const QListView *list) {
        const QAbstractItemModel *model = list->model();
        // A list that wraps its entries gives each the lines it needs.
        if (!model || list->viewMode() != QListView::ListMode || list->wordWrap())
            return;
        // Walks only the rows under the list's root index, in its model column.
        for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
            const QModelIndex index = model->index(row, list->modelColumn(), list->rootIndex());
            const QString text = index.data(Qt::DisplayRole).toString();
            const QRect item = list->visualRect(index);
            QFont font = list->font();
            // A font set on the item itself overrides the list's font.
            if (const QVariant f = index.data(Qt::FontRole); f.isValid())
                font = f.value<QFont>();
            // The item's own margins: the style's focus frame on either side of the text.
            const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
            const QSize need(QFontMetrics(font).horizontalAdvance(text) + margin, QFontMetrics(font).tightBoundingRect(text).height());
            // The room runs from the item's left to the viewport's right edge, so only text that
            // passes the visible width counts.
            const QRect room(item.topLeft(), QSize(list->viewport()->width() - item.left(), item.height()));
            // Empty rows are measured but never reported.
            if (!text.isEmpty() && !fits(need, room))
                report(list, text, sizeText(need, room));
        }
    }
};

class TextFitTest : public testing::TestWithParam<std::string> {
protected:
    // Runs once before any window of the suite is built, so every window is measured with the same
    // font and translations.
    static void SetUpTestSuite() {
        QApplication::setFont(ui::japaneseFont());
        ui::installQtJapanese(*qApp);
    }
};

TEST_P(TextFitTest, EveryVisibleTextIsWhole) {
    const QString name = QString::fromStdString(GetParam());
    if (excluded().count(name))
        GTEST_SKIP() << "laid out again elsewhere";
    // Every entry with the name is checked. A name that no entry has passes with nothing checked.
    for (const auto &entry : galleryEntries()) {
        if (entry.name != name)
            continue;
        std::unique_ptr<QWidget> window(entry.create());
        window->show();
        // Processes pending events so the layouts settle and the geometry is final before
        // measuring.
        QApplication::processEvents();
        TextFit fit;
        fit.check(window.get());
        EXPECT_TRUE(fit.problems.isEmpty()) << name.toStdString() << ":\n  "
                                            << fit.problems.join(QStringLiteral("\n  ")).toStdString();
        window->close();
    }
}

std::vector<std::string> entryNames() {
    std::vector<std::string> names;
    for (const auto &entry : galleryEntries())
        names.push_back(entry.name.toStdString());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Gallery, TextFitTest, testing::ValuesIn(entryNames()),
                         [](const testing::TestParamInfo<std::string> &info) {
                             std::string name = info.param;
                             // Google Test names allow only letters, digits and underscores, so
                             // main-window runs as main_window.
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
