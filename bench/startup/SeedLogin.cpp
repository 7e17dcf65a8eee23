// Leaves the demo account's credentials where the client finds them at start (the guide seen, the
// user name in the defaults, the password in the secure store), so a cold start takes the splash.

#include "platform/SecureStore.h"
#include "platform/UserDefaults.h"
#include "server/DemoWorld.h"
#include "store/StorageKeys.h"

#include <QCoreApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("autowatch"));
    UserDefaults* defaults = UserDefaults::sharedInstance();
    defaults->setBool(StorageKeys::tracker, true);
    defaults->setText(StorageKeys::userName, DemoWorld::demoAccount);
    defaults->setBool(StorageKeys::passwordStored, true);
    defaults->flush();
    SecureStore::sharedInstance()->setText(StorageKeys::password, DemoWorld::demoPassword);
    // The secure store may write in the background: give it the loop for a moment.
    QTimer::singleShot(1500, &app, &QCoreApplication::quit);
    return app.exec();
}
