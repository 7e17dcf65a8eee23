#pragma once
// A reusable row of a TableView in one of the phone's standard styles: an image, a text label and
// a detail label, an accessory, a separator and the selection highlight. Custom rows add their
// widgets to contentView().

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;

class TableViewCell : public QWidget
{
    Q_OBJECT
public:
    // Default: image and text. Subtitle: the detail under the text. Value1: the detail on the right.
    // Value2: the text in a column of its own, the detail beside it taking the rest of the row.
    enum class Style { Default, Subtitle, Value1, Value2 };
    enum class Accessory { None, DisclosureIndicator, Checkmark };
    enum class SelectionStyle { None, Default };

    explicit TableViewCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                           QWidget* parent = nullptr);

    Style cellStyle() const { return m_style; }
    QString reuseIdentifier() const { return m_reuseIdentifier; }

    // Holds the labels; sized to the row less the accessory.
    QWidget* contentView() const { return m_contentView; }
    // Hidden while it has no pixmap.
    QLabel* imageView() const { return m_imageView; }
    QLabel* textLabel() const { return m_textLabel; }
    // Present in every style; the Default style does not show it.
    QLabel* detailTextLabel() const { return m_detailTextLabel; }

    Accessory accessoryType() const { return m_accessoryType; }
    void setAccessoryType(Accessory type);
    // Takes ownership; shown instead of the accessory type.
    QWidget* accessoryView() const { return m_accessoryView; }
    void setAccessoryView(QWidget* view);

    SelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(SelectionStyle style);
    // Takes ownership; shown behind the content while selected or highlighted.
    void setSelectedBackgroundView(QWidget* view);
    QWidget* selectedBackgroundView() const { return m_selectedBackgroundView; }

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);

    void setSeparatorVisible(bool visible);
    void setSeparatorColor(const QColor& color);
    // Gap between the row's left edge and the separator line.

    // Called before the table hands the cell out again from dequeueReusableCell().
    virtual void prepareForReuse();

    // The Value2 style's text column; the detail starts after it.
    int textColumnWidth() const { return m_textColumnWidth; }
    void setTextColumnWidth(int width);

    static constexpr int kMargin = 15;

protected:
    virtual void layoutSubviews();
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class TableView;  // lays the cell out again after the data source filled it

    void updateSelectionLook();
    int accessoryWidth() const;

    Style m_style;
    QString m_reuseIdentifier;
    QWidget* m_contentView = nullptr;
    QLabel* m_imageView = nullptr;
    QLabel* m_textLabel = nullptr;
    QLabel* m_detailTextLabel = nullptr;
    Accessory m_accessoryType = Accessory::None;
    QPointer<QWidget> m_accessoryView;
    SelectionStyle m_selectionStyle = SelectionStyle::Default;
    QPointer<QWidget> m_selectedBackgroundView;
    QColor m_backgroundColor{Qt::white};
    bool m_selected = false;
    bool m_highlighted = false;
    bool m_separatorVisible = true;
    QColor m_separatorColor{200, 199, 204};
    int m_separatorInset = kMargin;
    int m_textColumnWidth = 100;
};
