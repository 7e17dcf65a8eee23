#pragma once
// The one place through which screens show progress and short messages: the busy/result indicator
// over a screen and the toast on the window. One process-wide instance, main thread only.

#include "widgets/HVProgressHUD.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class ViewController;

class JRHUDManager : public QObject, public HVProgressHUDDelegate
{
    Q_OBJECT
public:
    static constexpr int kProgressHUDTag = 3003;
    static constexpr int kToastTag = 3001;

    static JRHUDManager* sharedInstance();

    // Keeps a busy indicator no longer than the call it stands for: every busy call returns one, a
    // copy goes into the call's handlers, and when the last copy goes (the call ended whichever way:
    // answered, aborted, refused as expired, or its owner released) before a result was asked for,
    // the indicator goes at once. Dropping it at once leaves room only for a result asked at once.
    class BusyHold
    {
    public:
        // Holds nothing, as a busy call that raised nothing returns.
        BusyHold() = default;
        // True when this copy keeps no indicator up: none was raised, or the copy was reset.
        bool isNull() const { return !m_end; }
        // This copy lets go; the indicator goes with the last copy.
        void reset() { m_end.reset(); }

    private:
        friend class JRHUDManager;
        class End;
        explicit BusyHold(HVProgressHUD* hud);

        std::shared_ptr<End> m_end;
    };

    // What screens show: a busy indicator with title over view, or over the screen's navigation
    // stack (the bar included; the screen itself outside a stack), replacing the current one at
    // once and shown on the next turn; then its result, the success or error picture with text for
    // 1.0 s. followUp runs 1.5 s after the result was asked for if context (not null) still lives;
    // without a current indicator nothing is shown and followUp is dropped.
    [[nodiscard]] BusyHold busy(QWidget* view, const QString& title);
    [[nodiscard]] BusyHold busyOver(ViewController* screen, const QString& title);
    void succeeded(const QString& text);
    void succeeded(const QString& text, QObject* context, std::function<void()> followUp);
    void failed(const QString& text);
    void failed(const QString& text, QObject* context, std::function<void()> followUp);

    // The full forms behind them: any picture, mode, details and timing.
    [[nodiscard]] BusyHold progressHUDOnView(
        QWidget* view, QWidget* customView, HVProgressHUD::Mode mode, const QString& title, const QString& detailTitle);
    void progressHUDDismiss(bool animated, double delay, QWidget* customView, HVProgressHUD::Mode mode,
        const QString& title, const QString& detailTitle, QObject* context, std::function<void()> HUDBlock);

    // A toast for 1.0 s, or for the given time; view only tells whether a lock raises it.
    static void totastOnView(QWidget* view, const QString& message);
    static void totastOnView(QWidget* view, const QString& message, double delay);
    void totastWithMessage(const QString& message, double delay, const QWidget* view = nullptr);

    void hudWasHidden(HVProgressHUD* hud) override;

    HVProgressHUD* progressHUD() const { return m_progressHUD; }
    // The toast standing on the key window (or a lock on it), if any.
    HVProgressHUD* toast() const;

private:
    JRHUDManager() = default;
    static float toastYOffset();
    void releaseBusy(HVProgressHUD* hud);

    QPointer<HVProgressHUD> m_progressHUD;
    // The indicator that has been given its result, which no hold takes down.
    QPointer<HVProgressHUD> m_resultShown;
};
