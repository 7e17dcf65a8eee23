#pragma once
// The QR scanner: the camera picture under the scan window; the first QR code read stops the
// scan, beeps and goes to the opener. Without a camera it shows the overlay and never reports.

#include "devices/ScanPaneView.h"
#include "platform/ContextBound.h"
#include "platform/ui/Camera.h"
#include "screenbase/FCBaseController.h"

#include <QLabel>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class RepeatingTimer;
class ScanPaneDelegate;

class ScanPaneViewController : public FCBaseController
{
    Q_OBJECT
public:
    static constexpr double kScanSeconds = 2.0;

    // Gets the code's text, or none on a cancel.
    using Completion = std::function<void(const std::optional<QString>& result)>;

    explicit ScanPaneViewController(QObject* parent = nullptr);
    ~ScanPaneViewController() override;

    void setDelegate(ScanPaneDelegate* delegate) { m_delegate = delegate; }
    // The completion runs only while context lives.
    void setCompletionWithBlock(QObject* context, Completion completion)
    {
        m_completionBlock = ContextBound::handler(context, std::move(completion));
    }

    void startScanning();
    void stopScanning();
    void cancelAction();
    bool isScanning() const;

    ScanPaneView* cameraView() const { return m_cameraView; }
    QLabel* lblTip() const { return m_lblTip; }
    QLabel* imgLine() const { return m_imgLine; }
    // cor1 to cor4: top left, top right, bottom left, bottom right.
    const QList<QLabel*>& cornerMarks() const { return m_corners; }
    Camera* camera() const { return m_camera; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void setupAVComponents();
    void setupUIComponents();
    void loadScanWindow(const QRect& window);
    void scanAnimate();
    void didScan(const QString& text);

    ScanPaneDelegate* m_delegate = nullptr;
    Completion m_completionBlock;
    QPointer<Camera> m_camera;
    QPointer<ScanPaneView> m_cameraView;
    QPointer<QLabel> m_lblTip;
    QPointer<QLabel> m_imgLine;
    QList<QLabel*> m_corners; // children of the view
    QRect m_scanWindow;
    std::shared_ptr<RepeatingTimer> m_timerScan;
};
