#pragma once
// The phone's image picker with the camera as its source: the live picture over the whole window,
// "Cancel" and a shutter. The shutter answers with the picture shown at that moment; the presenter
// closes the picker. The desktop asks no permission for its camera; tests can set the answer a phone
// would give.

#include "platform/ui/ViewController.h"

#include <QImage>

#include <functional>
#include <optional>

class Camera;
class ImageButton;
class QLabel;

class CameraPicker : public ViewController
{
    Q_OBJECT
public:
    enum class Authorization { NotDetermined, Restricted, Denied, Authorized };
    // The picture taken, or none for a cancel.
    using Done = std::function<void(const std::optional<QImage>& image)>;

    // Whether the machine has a camera to take pictures with.
    static bool isSourceAvailable();
    static Authorization authorizationStatus();
    static void setTestAuthorization(std::optional<Authorization> authorization);

    // Presents a picker over presenter; done runs once, while presenter lives.
    static CameraPicker* present(ViewController* presenter, Done done);

    ImageButton* shutterButton() const { return m_shutter; }
    ImageButton* cancelButton() const { return m_cancel; }
    void takePicture();
    void cancel();

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    explicit CameraPicker(Done done);
    void answer(const std::optional<QImage>& image);

    Done m_done;
    Camera* m_camera = nullptr;
    QLabel* m_preview = nullptr;
    ImageButton* m_shutter = nullptr;
    ImageButton* m_cancel = nullptr;
    QImage m_lastFrame;
    bool m_answered = false;
};
