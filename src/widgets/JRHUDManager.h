#pragma once
// The one place through which screens show progress and short messages: the busy/result indicator
// over a screen and the toast on the window. One process-wide instance, main thread only.

#include "widgets/HVProgressHUD.h"

#include <QObject>
#include <QPointer>

#include <functional>

class JRHUDManager : public QObject, public HVProgressHUDDelegate
{
    Q_OBJECT
public:
    static constexpr int kProgressHUDTag = 3003;
    static constexpr int kToastTag = 3001;

    static JRHUDManager* sharedInstance();

    // A new busy indicator over view, replacing the current one at once; shown on the next turn.
    void progressHUDOnView(
        QWidget* view, QWidget* customView, int mode, const QString& title, const QString& detailTitle);
    // Turns the current indicator into a result that hides after delay; HUDBlock runs 1.5 s after
    // this call. Without a current indicator nothing happens and the block is dropped.
    void progressHUDDismiss(bool animated, double delay, QWidget* customView, int mode, const QString& title,
        const QString& detailTitle, std::function<void()> HUDBlock);

    // A toast for 1.0 s, or for the given time; view is not used.
    static void totastOnView(QWidget* view, const QString& message);
    static void totastOnView(QWidget* view, const QString& message, double delay);
    void totastWithMessage(const QString& message, double delay);

    void hudWasHidden(HVProgressHUD* hud) override;

    HVProgressHUD* progressHUD() const { return m_progressHUD; }
    // The toast standing on the key window, if any.
    HVProgressHUD* toast() const;

private:
    JRHUDManager() = default;
    static float toastYOffset();

    QPointer<HVProgressHUD> m_progressHUD;
};
