/*
 * Sets up a read-only table that selects single whole rows, with a delegate that lets the owner
 * paint each cell's background before the standard item painting. The delegate calls
 * onCellBackgroundPaint with the painter moved to the cell's corner; setCell creates cell items
 * only when first needed.
 */
#include "platform/widgets/ListBox.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

class CellBackgroundDelegate : public QStyledItemDelegate {
public:
    explicit CellBackgroundDelegate(ListBox* box) : QStyledItemDelegate(box), box_(box) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (box_->onCellBackgroundPaint) {
            // Saved and restored around the hook, so its translation and any pen, brush or clip it
            // sets do not reach the standard painting that follows.
            painter->save();
            painter->translate(option.rect.topLeft());
            box_->onCellBackgroundPaint(*painter, option.rect.size(), index.row(), index.column());
            painter->restore();
        }
        // Runs whatever the hook returned, drawing selection and text over its background.
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    ListBox* box_;
};

} // namespace

ListBox::ListBox(const QStringList& headings, QWidget* parent)
    : QTableWidget(0, static_cast<int>(headings.size()), parent) {
    setHorizontalHeaderLabels(headings);
    setSortingEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setShowGrid(false);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setDragEnabled(false);
    setItemDelegate(new CellBackgroundDelegate(this));
}

void ListBox::addRow() { insertRow(rowCount()); }

void ListBox::deleteAllRows() { setRowCount(0); }

void ListBox::setCell(int row, int column, const QString& text) {
    // Reuses an existing item so its other settings stay; otherwise the table takes ownership of a
    // new one.
    if (QTableWidgetItem* existing = item(row, column))
        existing->setText(text);
    else
        setItem(row, column, new QTableWidgetItem(text));
}

QString ListBox::cell(int row, int column) const {
    const QTableWidgetItem* found = item(row, column);
    return found ? found->text() : QString();
}
