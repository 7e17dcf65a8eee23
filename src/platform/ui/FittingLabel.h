#pragma once
// A one-line label that never shows a cut text: it either ends in "…" where the text is too long
// (table cells), or shrinks its font down to a floor and then wraps (a pop-up's title). Plain text.

#include <QLabel>

class FittingLabel : public QLabel
{
    Q_OBJECT
public:
    enum class Fit { Elide, ShrinkThenWrap };

    explicit FittingLabel(Fit fit, QWidget* parent = nullptr);

    Fit fit() const { return m_fit; }
    void setFit(Fit fit)
    {
        m_fit = fit;
        update();
    }
    // The smallest pixel size ShrinkThenWrap goes down to before it wraps.
    void setMinimumPixelSize(int pixels) { m_minimumPixelSize = pixels; }
    // The font and text as drawn at the label's present size.
    QFont fittedFont() const;
    QString shownText() const;
    bool wrapsText() const;
    // Gives a strip of labels one pixel size: the largest, up to pixels, at which each of them fits.
    static void fitToOneSize(const QList<FittingLabel*>& labels, int pixels);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The start of the text that is measured and drawn: all of it that the label can show.
    QString laidOutText() const;

    Fit m_fit;
    int m_minimumPixelSize = 12;
};
