#pragma once
// Lock screens presented over a plain screen in a visible window, on the manual clock with the
// transitions running synchronously, for a stored user with a login password. Patterns are drawn
// with the mouse through the centres of their circles.

#include "support/TestSupport.h"

#include "lock/CoreArchive.h"
#include "lock/QXLockItemView.h"
#include "lock/QXLockLabel.h"
#include "lock/QXLockMainView.h"
#include "lock/QXLockVC.h"
#include "lock/QXLockView.h"
#include "platform/Localizer.h"
#include "platform/SecureStore.h"
#include "platform/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "store/StorageKeys.h"
#include "widgets/AlertCell.h"
#include "widgets/MyPopBox.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

inline const QString kUser = QStringLiteral("13800138000");
inline const QString kLoginPassword = QStringLiteral("123456");
inline const QString kPattern = QStringLiteral("01258");

inline QPoint circleCentre(QXLockView* grid, int index)
{
    return grid->items().at(index)->geometry().center();
}

// Presses at the first point, moves through the others and lifts at the last.
inline void drawThrough(QWidget* grid, const QList<QPoint>& points)
{
    QTest::mousePress(grid, Qt::LeftButton, {}, points.first());
    for (qsizetype i = 1; i < points.size(); ++i)
        QTest::mouseMove(grid, points.at(i));
    QTest::mouseRelease(grid, Qt::LeftButton, {}, points.last());
}

inline void drawPattern(QXLockView* grid, const QString& digits)
{
    QList<QPoint> points;
    for (QChar digit : digits)
        points.append(circleCentre(grid, digit.digitValue()));
    drawThrough(grid, points);
}

// Lets posted work and deferred deletions run (dismissed stacks are deleted later).
inline void runPostedWorkAndDeletions()
{
    processPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class LockFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ViewController::setAnimationsEnabled(false);
        UserDefaults::sharedInstance()->setText(StorageKeys::userName, kUser);
        SecureStore::sharedInstance()->setText(StorageKeys::password, kLoginPassword);
        m_window = std::make_unique<Window>();
        m_root = new ViewController;
        m_window->setRootViewController(m_root);
        m_window->makeKeyAndVisible();
    }

    void TearDown() override
    {
        m_window.reset();
        runPostedWorkAndDeletions();
    }

    static void storePattern(const QString& pattern) { SecureStore::sharedInstance()->setText(kUser, pattern); }
    static std::optional<QString> storedPattern() { return SecureStore::sharedInstance()->text(kUser); }

    // Success records the pattern and closes the lock after 0.5 s, as every opener does.
    QXLockVC::SuccessBlock recordSuccess()
    {
        return [this](QXLockVC* lock, const QString& pattern) {
            m_successes.append(pattern);
            lock->dismiss(0.5);
        };
    }

    QXLockVC* showVerify()
    {
        return QXLockVC::showVerifyLockVCInVC(m_root, [this] { ++m_forgotCalls; }, recordSuccess());
    }
    QXLockVC* showSetting() { return QXLockVC::showSettingLockVCInVC(m_root, recordSuccess()); }
    QXLockVC* showModify() { return QXLockVC::showModifyLockVCInVC(m_root, recordSuccess()); }

    static QString message(QXLockVC* lock) { return lock->label()->text(); }
    static bool isUp(QXLockVC* lock) { return lock && lock->presentingViewController() != nullptr; }
    static QAbstractButton* barItem(QWidget* item) { return qobject_cast<QAbstractButton*>(item); }

    // Answers the "Forgot Pattern" prompt with text and Confirm.
    static void answerPrompt(QXLockVC* lock, const QString& text)
    {
        processPostedEvents();
        ASSERT_TRUE(lock->box() && lock->box()->content());
        auto* panel = qobject_cast<AlertCell*>(lock->box()->content());
        ASSERT_NE(panel, nullptr);
        panel->nameText()->setText(text);
        panel->yesBtn()->click();
    }

    std::unique_ptr<Window> m_window;
    ViewController* m_root = nullptr;
    QStringList m_successes;
    int m_forgotCalls = 0;
};
