#pragma once
// The about screen: the application's logo, its name with its version, and the copyright line.

#include "screenbase/FCBaseController.h"

class ImageButton;
class QLabel;

class AboutViewController : public FCBaseController
{
    Q_OBJECT
public:
    explicit AboutViewController(QObject* parent = nullptr);

    QLabel* logo() const { return m_logo; }
    QLabel* nameLine() const { return m_nameLine; }
    ImageButton* updateButton() const { return m_updateButton; }
    QLabel* copyrightLine() const { return m_copyrightLine; }

    // The action of the update button, which the screen hides.
    void checkUpdate();

protected:
    void viewDidLoad() override;
    // Pops the screen instead of opening the side menu.
    void leftItemClick(QObject* sender) override;

private:
    QLabel* m_logo = nullptr;
    QLabel* m_nameLine = nullptr;
    ImageButton* m_updateButton = nullptr;
    QLabel* m_copyrightLine = nullptr;
};
