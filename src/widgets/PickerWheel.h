#pragma once
// One turning column of a picker: rows of text that the user turns by dragging or flicking, by the
// mouse wheel or the up and down keys; it comes to rest with a row in the band across its middle,
// which is the selected row and drawn highlighted.

#include "platform/ui/ScrollView.h"

#include <QStringList>

class PickerWheel : public ScrollView
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 36;

    explicit PickerWheel(QWidget* parent = nullptr);

    QStringList items() const { return m_items; }
    // Keeps the selected row where it can.
    void setItems(const QStringList& items);
    // The row in the middle band (while it turns, the one passing through it).
    int selectedRow() const { return m_selectedRow; }
    // Turns to row at once; tells no one.
    void setSelectedRow(int row);
    // The band across the middle, in the wheel's coordinates.
    QRect selectionBand() const;

signals:
    // The user turned the wheel and it came to rest on another row.
    void selectedRowChanged(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrolled(ScrollReason reason) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Rows;
    class Band;
    int padding() const;
    int rowAtOffset(double offset) const;
    void layoutRows();
    void cameToRest();
    // Rests on the row the user stepped to, as a drag that ends there does.
    void stepBy(int rows);

    QStringList m_items;
    int m_selectedRow = 0;
    int m_reportedRow = 0;
    // Wheel turn not yet worth a whole row (high-resolution wheels and touchpads send fractions).
    double m_wheelRemainder = 0;
    Rows* m_rows;
    QWidget* m_band;
};
