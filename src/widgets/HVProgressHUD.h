#pragma once
// The indicator box: a transparent view as large as its host that draws a dark rounded box holding a
// spinner, a round progress view or a custom view, a one-line title and a detail text. It fades in and
// out and tells its delegate when it has been hidden.

#include "platform/ui/DelegatePointer.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QGraphicsOpacityEffect;
class QLabel;
class HVProgressHUD;

class HVProgressHUDDelegate
{
public:
    virtual ~HVProgressHUDDelegate() = default;
    virtual void hudWasHidden(HVProgressHUD* hud) = 0;
};

class HVProgressHUD : public QWidget
{
    Q_OBJECT
public:
    enum Mode { Indeterminate = 0, Determinate = 1, AnnularDeterminate = 2, CustomView = 3, Text = 4 };

    // Made on the view, as large as it and topmost, but invisible until shown.
    explicit HVProgressHUD(QWidget* view);
    ~HVProgressHUD() override;

    static HVProgressHUD* showHUDAddedTo(QWidget* view, bool animated);

    void showAnimated(bool animated);
    void hideAnimated(bool animated);
    // A later show does not cancel the hide.
    void hideAfterDelay(bool animated, double delay);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    QString labelText() const { return m_labelText; }
    void setLabelText(const QString& text);
    QString detailsLabelText() const { return m_detailsLabelText; }
    void setDetailsLabelText(const QString& text);
    QWidget* customView() const { return m_customView; }
    void setCustomView(QWidget* view);
    QFont labelFont() const { return m_labelFont; }
    QFont detailsLabelFont() const { return m_detailsLabelFont; }
    void setDetailsLabelFont(const QFont& font);
    float progress() const { return m_progress; }
    void setProgress(float progress);

    std::optional<QColor> color() const { return m_color; }
    void setColor(const QColor& color);
    float opacity() const { return m_opacity; }
    void setOpacity(float opacity);
    float xOffset() const { return m_xOffset; }
    float yOffset() const { return m_yOffset; }
    void setYOffset(float offset);
    float XMargin() const { return m_xMargin; }
    void setXMargin(float margin);
    float YMargin() const { return m_yMargin; }
    void setYMargin(float margin);
    bool removeFromSuperViewOnHide() const { return m_removeFromSuperViewOnHide; }
    void setRemoveFromSuperViewOnHide(bool remove) { m_removeFromSuperViewOnHide = remove; }
    // Whether the box keeps touches from the views beneath while it is visible (the toast does not),
    // and keys from them from its making until it has been hidden.
    void setTakesTouches(bool takes);

    HVProgressHUDDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(HVProgressHUDDelegate* delegate) { m_delegate = delegate; }

    // The view's alpha: 0 before the first show and after a hide.
    double alpha() const { return m_alpha; }
    void setAlpha(double alpha);
    // The box worked out by the last layout pass, in the view's coordinates.
    QRect boxRect() const;
    // The box's size (the size member of the original view; renamed as it would hide QWidget::size).
    QSizeF boxSize() const { return m_size; }
    QWidget* indicator() const { return m_indicator; }
    QLabel* titleLabel() const { return m_label; }
    QLabel* detailsLabel() const { return m_detailsLabel; }

    // The layout pass; runs on resize and after every change of content.
    void layoutSubviews();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateIndicators();
    void contentChanged();
    void finish();
    void fadeTo(double alpha, std::function<void()> done);
    void applyAlpha(double alpha);
    void updateTouches();

    Mode m_mode = Indeterminate;
    QString m_labelText;
    QString m_detailsLabelText;
    QPointer<QWidget> m_customView;
    QFont m_labelFont;
    QFont m_detailsLabelFont;
    std::optional<QColor> m_color;
    float m_opacity = 0.8f;
    float m_xOffset = 0;
    float m_yOffset = 0;
    float m_xMargin = 20;
    float m_yMargin = 20;
    bool m_removeFromSuperViewOnHide = false;
    float m_progress = 0;
    bool m_takesTouches = true;
    bool m_hidden = false;
    DelegatePointer<HVProgressHUDDelegate> m_delegate;

    double m_alpha = 0;
    int m_fadeGeneration = 0;
    QSizeF m_size;
    std::optional<QDateTime> m_showStarted;
    QPointer<QWidget> m_indicator;
    QLabel* m_label;
    QLabel* m_detailsLabel;
    QGraphicsOpacityEffect* m_opacityEffect;
};
