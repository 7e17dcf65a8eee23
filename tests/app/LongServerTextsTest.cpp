// A server text as long as a reply under the bounds can carry reaches every screen that shows one
// cut to its kind's limit: the screen builds and shows it at once, however long it came.

#include "support/CarScreenFixture.h"
#include "support/CostlyReplies.h"
#include "support/HudTexts.h"

#include "account/UserInformationViewController.h"
#include "alerts/MessageViewController.h"
#include "alerts/SOSMessageController.h"
#include "alerts/SOSSettingTypeController.h"
#include "commands/InstructionViewController.h"
#include "commands/ParameterViewController.h"
#include "devices/CarDetailInformationController.h"
#include "devices/CarListViewController.h"
#include "devices/EditCarViewController.h"
#include "devices/TotalCarListController.h"
#include "net/BasePackage.h"
#include "net/JsonMapper.h"
#include "net/TextLimits.h"
#include "platform/Localizer.h"
#include "screenbase/FCBaseController.h"
#include "store/TSystemConfig.h"
#include "vehicle/TrackListViewController.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include <functional>

namespace {

// The letter the long text repeats; no fixed text of a screen holds a run of it.
constexpr char kLetter = 'Z';
const QString kRun(8, QLatin1Char(kLetter));

// before + the longest text that keeps the reply under the byte limit + after.
QByteArray longestReply(const QByteArray& before, const QByteArray& after)
{
    return before + QByteArray(CostlyReplies::kLimitBytes - before.size() - after.size(), kLetter) + after;
}

// before + the longest text kept whole that a reply is not refused for + after.
QByteArray longestWholeReply(const QByteArray& before, const QByteArray& after)
{
    return before + QByteArray(TextLimits::whole, kLetter) + after;
}

const QByteArray tripHead
    = R"({"code":0,"data":{"time":0,"distance":0,"avgSpeed":0,"avgFuel":0,"segment":[{"avgFuel":"5","avgSpeed":"40",)"
      R"("distance":1000,"endFlag":"1","endLng":"113.9","endTime":"2024-01-15 09:30:00","fuel":"1","imei":"1",)"
      R"("lastLat":"22.5","lastLng":"113.9","runTimeSecond":"1800","startLat":"22.5","startLng":"113.9",)"
      R"("speeding":"0","rapida":"0","rapidd":"0","stopacc":"0","endAddr":"End",)";

struct ScreenCase
{
    const char* name;
    // The method whose next answer carries the long text; none for a screen given a mapped record.
    QString method;
    QByteArray before;
    QByteArray after;
    std::function<ViewController*(const QByteArray& reply)> make;
    qsizetype limit;
    // A text the client keeps whole (an id, the account, a time sent back): a reply holding a longer
    // one than the bound on whole texts is refused, so the case carries the longest one allowed.
    bool keptWhole = false;
};

void PrintTo(const ScreenCase& c, std::ostream* out)
{
    *out << c.name;
}

class LongServerTexts : public CarScreenFixture
{
protected:
    // Every text the window draws that holds the long text.
    QStringList shownLongTexts() const
    {
        QStringList texts;
        // A text wider than its room may come spread with zero-width spaces to break anywhere.
        auto take = [&](QString text) {
            text.remove(QChar(0x200B));
            if (text.contains(kRun))
                texts.append(text);
        };
        for (const QLabel* label : m_window->findChildren<QLabel*>())
            take(label->text());
        for (const QAbstractButton* button : m_window->findChildren<QAbstractButton*>())
            take(button->text());
        for (const QLineEdit* field : m_window->findChildren<QLineEdit*>())
            take(field->text());
        return texts;
    }
};

class LongServerTextsTest : public LongServerTexts, public ::testing::WithParamInterface<ScreenCase>
{
};

CarData carWithLongTexts()
{
    const QByteArray reply
        = longestReply(R"({"code":0,"data":[{"imei":"868120145233604","deviceName":"Car","plateNum":")", R"("}]})");
    return JsonMapper::map<CarPackage>(reply)->data.at(0);
}

} // namespace

TEST_P(LongServerTextsTest, TheScreenShowsTheTextCutToItsKind)
{
    const ScreenCase& c = GetParam();
    const QByteArray reply = c.keptWhole ? longestWholeReply(c.before, c.after) : longestReply(c.before, c.after);
    if (!c.method.isEmpty())
        m_server->forceBody(c.method, reply);
    show(new FCBaseController);
    m_stack->pushViewController(c.make(reply), false);
    QStringList shown;
    EXPECT_TRUE(waitUntil([&] { return !(shown = shownLongTexts()).isEmpty(); }, 60000));
    for (const QString& text : shown) {
        // A caption or a neighbouring value may stand beside the text, never more of it.
        EXPECT_LE(text.count(QLatin1Char(kLetter)), c.limit);
        EXPECT_LE(text.size(), c.limit + 40) << text.left(40).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LongServerTextsTest,
    ::testing::Values(
        ScreenCase { "VehicleListPlate", QStringLiteral("getCarList"),
            R"({"code":0,"data":[{"imei":"868120145233604","status":"1","vehicleIcon":"car","plateNum":")", R"("}]})",
            [](const QByteArray&) { return new TotalCarListController; }, TextLimits::plate },
        ScreenCase { "VehicleDetailName", QStringLiteral("getDeviceDetail"),
            R"({"code":0,"data":{"imei":"868120145233604","plateNum":"A1","deviceName":")", R"("}})",
            [](const QByteArray&) { return new CarDetailInformationController; }, TextLimits::name },
        ScreenCase { "VehicleDetailAddress", QString(), R"({"code":0,"data":{"imei":"868120145233604","addres":")",
            R"("}})",
            [](const QByteArray& reply) {
                auto* detail = new CarDetailInformationController;
                detail->setCurrentLocation(*JsonMapper::map<CarLocationPackage>(reply)->data);
                return detail;
            },
            TextLimits::address },
        ScreenCase { "TripListAddress", QStringLiteral("segmentPage"),
            tripHead + R"("startTime":"2024-01-15 09:00:00","startAddr":")", R"("}]}})",
            [](const QByteArray&) { return new TrackListViewController; }, TextLimits::address },
        // A trip's times go back in the track request whole; the row shows them cut.
        ScreenCase { "TripListTime", QStringLiteral("segmentPage"), tripHead + R"("startAddr":"Start","startTime":")",
            R"("}]}})", [](const QByteArray&) { return new TrackListViewController; }, TextLimits::label, true },
        ScreenCase { "AlertListContent", QStringLiteral("getAlertInfo"),
            R"({"code":0,"data":{"result":[{"id":"1","alarmType":"obd","pushTime":"2024-01-15 09:00:00","content":")",
            R"("}]}})", [](const QByteArray&) { return new SOSMessageController; }, TextLimits::message },
        ScreenCase { "MessageListContent", QStringLiteral("getMessageInfo"),
            R"({"code":0,"data":{"result":[{"imei":"1","time":"2024-01-15 09:00:00","content":")", R"("}]}})",
            [](const QByteArray&) { return new MessageViewController; }, TextLimits::message },
        ScreenCase { "CommandListName", QStringLiteral("getCommanList"),
            R"({"code":0,"data":[{"code":"1","id":"1","param":"0","remarks":"","defualtCode":"","codeName":")",
            R"("}]})",
            [](const QByteArray&) {
                auto* commands = new InstructionViewController;
                commands->setCar(*CarListManager::sharedInstance()->currentCar());
                return commands;
            },
            TextLimits::name },
        ScreenCase { "CommandRemarks", QString(),
            R"({"code":0,"data":[{"code":"1","id":"1","param":"1","codeName":"Speed","defualtCode":"","remarks":")",
            R"("}]})",
            [](const QByteArray& reply) {
                auto* parameters = new ParameterViewController;
                parameters->setComman(JsonMapper::map<CommanListDataPackage>(reply)->data.at(0));
                return parameters;
            },
            TextLimits::message },
        ScreenCase { "AlertKinds", QStringLiteral("getOneLevelType"),
            R"({"code":0,"data":[{"enabledFlag":"1","id":"1","index":"1","value":")", R"("}]})",
            [](const QByteArray&) { return new SOSSettingTypeController; }, TextLimits::name },
        ScreenCase { "Brands", QStringLiteral("getCarBrand"),
            R"({"code":0,"data":[{"bFirst":"A","enabledFlag":"1","fid":"0","ico":"","id":"1","seriesOrder":"1",)"
            R"("seriesState":"1","type":"1","name":")",
            R"("}]})", [](const QByteArray&) { return new CarListViewController; }, TextLimits::name },
        ScreenCase { "AccountName", QString(),
            R"({"code":0,"data":{"id":"1","account":"13800138000","enabledFlag":1,"name":")", R"("}})",
            [](const QByteArray& reply) {
                TSystemConfig::sharedInstance()->setUser(*JsonMapper::map<LoginPackage>(reply)->data);
                return new UserInformationViewController;
            },
            TextLimits::name, true },
        // The account stays whole in the session; its row shows it cut.
        ScreenCase { "AccountId", QString(), R"({"code":0,"data":{"id":"1","enabledFlag":1,"name":"Me","account":")",
            R"("}})",
            [](const QByteArray& reply) {
                TSystemConfig::sharedInstance()->setUser(*JsonMapper::map<LoginPackage>(reply)->data);
                return new UserInformationViewController;
            },
            TextLimits::name, true },
        ScreenCase { "EditFormPlate", QString(), {}, {},
            [](const QByteArray&) {
                auto* form = new EditCarViewController;
                form->setCar(carWithLongTexts());
                return form;
            },
            TextLimits::plate }),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.name); });

// A plate cut for the screen is never written back: the form refuses it as too long, so the server
// keeps the text it holds.
TEST_F(LongServerTexts, ACutPlateIsNeverSavedBack)
{
    show(new FCBaseController);
    auto* form = new EditCarViewController;
    form->setCar(carWithLongTexts());
    m_stack->pushViewController(form, false);
    processPostedEvents();
    m_server->clearRequests();
    form->nextBtn()->click();
    waitForRepliesHandled();
    EXPECT_EQ(toastText(), L(QStringLiteral("The license plate number or the device name should be less than 15")));
    EXPECT_EQ(requestCount(QStringLiteral("setCarEdit")), 0);
}
