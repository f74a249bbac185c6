#pragma once

#include <QSize>
#include <QTableWidget>
#include <cstdint>
#include <functional>

class QPainter;

// A table of text cells with headings. Sorting is off, rows are added and filled by code, and
// the owner may paint each cell's background through onCellBackgroundPaint (the painter's origin
// is the cell's top-left corner); the cell's text is drawn on top.
class ListBox : public QTableWidget {
    Q_OBJECT
public:
    explicit ListBox(const QStringList& headings, QWidget* parent = nullptr);

    // The result says whether the hook painted; the selection and the text are drawn over it
    // either way.
    std::function<bool(QPainter& g, QSize cell, std::int64_t row, std::int64_t column)>
        onCellBackgroundPaint;

    void addRow();
    void deleteAllRows();
    void setCell(int row, int column, const QString& text);
    QString cell(int row, int column) const;
};
