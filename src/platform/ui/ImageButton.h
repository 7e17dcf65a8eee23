#pragma once
// The phone's custom button: an image and a background image per state (normal, highlighted while
// pressed, selected) and/or a title. clicked() is the tap (touch up inside).

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>

class ImageButton : public QAbstractButton
{
    Q_OBJECT
public:
    enum class State { Normal, Highlighted, Selected };

    explicit ImageButton(QWidget* parent = nullptr);

    // Drawn centred at its own size; a state without its own image uses the normal one.
    void setImage(const QPixmap& image, State state = State::Normal);
    void setImageNamed(const QString& name, State state = State::Normal);
    QPixmap image(State state = State::Normal) const { return m_images.value(state); }
    // Stretched over the whole button.
    void setBackgroundImage(const QPixmap& image, State state = State::Normal);
    void setBackgroundImageNamed(const QString& name, State state = State::Normal);
    QPixmap backgroundImage(State state = State::Normal) const { return m_backgrounds.value(state); }

    // The title is QAbstractButton::text(); its colour may differ per state.
    void setTitleColor(const QColor& color, State state = State::Normal);
    QColor titleColor(State state = State::Normal) const;
    // Horizontal placement of the content (left, centre, right).
    void setContentAlignment(Qt::Alignment alignment);
    // Shrinks the title's font (to half its size at most) until it fits the width.
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    // The smallest pixel size the title shrinks to; unset, half its size.
    void setMinimumFontPixelSize(int pixels) { m_minimumFontPixelSize = pixels; }

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // The state whose images and colour are drawn now.
    State currentState() const;

    QSize sizeHint() const override;

    // The image and title as drawn at the present size: the title's font (shrunk when adjusting), its
    // text (ended in "…" when it still does not fit) and where each lies.
    struct TitleLayout
    {
        QFont font;
        QString text;
        QRect imageRect;
        QRect textRect;
    };
    TitleLayout titleLayout() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap pixmapFor(const QHash<State, QPixmap>& pixmaps) const;

    QHash<State, QPixmap> m_images;
    QHash<State, QPixmap> m_backgrounds;
    QHash<State, QColor> m_titleColors;
    Qt::Alignment m_alignment = Qt::AlignHCenter;
    bool m_adjustsFontSize = false;
    int m_minimumFontPixelSize = 0;
    bool m_selected = false;
};
