// The map's location service: fixes converted into the map's system, headings from the fix's
// direction, failures, the time-out of a source that gives no fix, instances that run apart, and
// the NMEA source a desktop names.

#include "platform/map/UserLocationService.h"
#include "platform/CoordinateConverter.h"
#include "support/ScriptedPositionSource.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

// Gives the services a scripted source in place of a real one. SetUp() installs a factory that
// makes a source for the service that asks, hands it over as a child of the parent passed in, and
// notes it in m_sources. Entries stand in the order of creation, so with two services index 0
// belongs to the one that started first. A test plays the position hardware by calling deliver()
// and fail() on them.
class UserLocationServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LocationService::setSourceFactory([this](QObject* parent) {
            auto* source = new ScriptedPositionSource(parent);
            m_sources.append(source);
            return source;
        });
    }
    // QPointers, as the parent owns a source and may delete it: an entry then turns null and does
    // not dangle.
    QList<QPointer<ScriptedPositionSource>> m_sources;
};

TEST_F(UserLocationServiceTest, FixesComeInTheMapsCoordinateSystem)
{
    UserLocationService service;
    QSignalSpy locations(&service, &UserLocationService::locationUpdated);
    QSignalSpy headings(&service, &UserLocationService::headingUpdated);
    service.start();
    ASSERT_EQ(m_sources.size(), 1);
    EXPECT_TRUE(m_sources[0]->running);

    const QGeoCoordinate raw(22.5431, 114.0579);
    m_sources[0]->deliver(raw);
    ASSERT_EQ(locations.size(), 1);
    const UserLocation location = locations[0][0].value<UserLocation>();
    // The expected value comes from the converter itself, so this checks that the service
    // converts, not what the conversion yields.
    EXPECT_EQ(location.coordinate, CoordinateConverter::convert(raw, CoordinateConverter::Gps));
    EXPECT_EQ(headings.size(), 0) << "a fix without a direction has no heading";
}

// A heading is the direction less the magnetic variation, brought into 0 to 360 degrees: 90 with 5
// gives 85, 2 with 5 gives -3 and so 357, 359 with -3 gives 362 and so 2. A fix without a
// variation keeps its direction.
TEST_F(UserLocationServiceTest, AHeadingIsTheDirectionFromMagneticNorth)
{
    UserLocationService service;
    QSignalSpy headings(&service, &UserLocationService::headingUpdated);
    service.start();
    struct Case
    {
        double direction;
        std::optional<double> variation;
        double heading;
    };
    for (const Case& test :
        { Case { 90, std::nullopt, 90 }, Case { 90, 5, 85 }, Case { 2, 5, 357 }, Case { 359, -3, 2 } }) {
        QGeoPositionInfo fix(QGeoCoordinate(22.5, 114), {});
        fix.setAttribute(QGeoPositionInfo::Direction, test.direction);
        if (test.variation)
            fix.setAttribute(QGeoPositionInfo::MagneticVariation, *test.variation);
        m_sources[0]->deliver(fix);
        ASSERT_FALSE(headings.isEmpty());
        EXPECT_DOUBLE_EQ(headings.takeLast()[0].toDouble(), test.heading) << test.direction;
    }
}

TEST_F(UserLocationServiceTest, FailuresAreToldAndEachInstanceRunsOnItsOwn)
{
    UserLocationService first;
    UserLocationService second;
    QSignalSpy firstLocations(&first, &UserLocationService::locationUpdated);
    QSignalSpy secondLocations(&second, &UserLocationService::locationUpdated);
    QSignalSpy failures(&first, &UserLocationService::locationFailed);
    first.start();
    second.start();
    ASSERT_EQ(m_sources.size(), 2);

    m_sources[0]->fail();
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(firstLocations.size(), 0);

    second.stop();
    EXPECT_FALSE(second.isRunning());
    // The source itself still delivers; the stopped service must not pass the fix on.
    m_sources[1]->deliver(QGeoCoordinate(22.5, 114));
    EXPECT_EQ(secondLocations.size(), 0);
    m_sources[0]->deliver(QGeoCoordinate(22.5, 114));
    EXPECT_EQ(firstLocations.size(), 1);
}

// Each start waits the fix time-out for its first fix: a fix ends the wait, the end of the wait is
// one failure (whether the scheduler's bound or the source's own time-out says it first), and a fix
// after it still counts.
TEST_F(UserLocationServiceTest, NoFixWithinTheTimeOutIsOneFailureAndALaterFixStillCounts)
{
    UserLocationService service;
    QSignalSpy locations(&service, &UserLocationService::locationUpdated);
    QSignalSpy failures(&service, &UserLocationService::locationFailed);
    const double timeout = LocationService::fixTimeout();
    service.start();
    ASSERT_EQ(m_sources.size(), 1);
    // This one source is used through all the restarts below, so the test relies on stop() and
    // start() keeping it.
    ScriptedPositionSource& source = *m_sources[0];
    EXPECT_EQ(source.requestedTimeout, int(timeout * 1000)) << "the source's own time-out has the same bound";

    manualClock()->advance(timeout - 1);
    source.deliver(QGeoCoordinate(22.5, 114));
    // With a time-out of T the clock now stands at 2T - 1, past the bound that a wait still
    // running would have met.
    manualClock()->advance(timeout);
    EXPECT_EQ(failures.size(), 0) << "a fix in time ends the wait";

    service.stop();
    service.start();
    manualClock()->advance(timeout - 0.01);
    EXPECT_EQ(failures.size(), 0);
    manualClock()->advance(0.01);
    EXPECT_EQ(failures.size(), 1);
    manualClock()->advance(3 * timeout);
    source.fail();
    EXPECT_EQ(failures.size(), 1) << "one failure per start, the source's late time-out included";
    source.deliver(QGeoCoordinate(22.6, 114));
    EXPECT_EQ(locations.size(), 2) << "a fix after the time-out still counts";

    service.stop();
    service.start();
    // The other way round: the source speaks first, and the bound passed afterwards must add
    // nothing.
    source.fail();
    EXPECT_EQ(failures.size(), 2);
    manualClock()->advance(timeout);
    EXPECT_EQ(failures.size(), 2) << "the source's time-out and the bound are one failure";

    service.stop();
    // Set while the service is stopped; the following start() passes it to the source in
    // milliseconds, 4 becoming 4000.
    LocationService::setFixTimeout(4);
    service.start();
    EXPECT_EQ(source.requestedTimeout, 4000);
    manualClock()->advance(4);
    EXPECT_EQ(failures.size(), 3);
    // The time-out is static and so outlives this test; the default is put back for the tests that
    // follow.
    LocationService::setFixTimeout(LocationService::kDefaultFixTimeoutSeconds);
}

namespace {

// The delegate of a bare LocationService, so the tests below see its QGeoPositionInfo fixes and
// error texts without UserLocationService in between.
struct Recorder : LocationServiceDelegate
{
    QList<QGeoPositionInfo> fixes;
    QStringList failures;
    void didUpdateUserLocation(const QGeoPositionInfo& location) override { fixes.append(location); }
    void didFailToLocateUserWithError(const QString& error) override { failures.append(error); }
};

// The messages logged while it lives.
class LogRecorder
{
public:
    LogRecorder()
    {
        s_lines.clear();
        // qInstallMessageHandler() takes a plain function, so the lambda cannot capture and the
        // lines have to be static. Only one recorder may live at a time, and the lines do not
        // reach the previous handler meanwhile.
        m_previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& line) { s_lines.append(line); });
    }
    ~LogRecorder() { qInstallMessageHandler(m_previous); }
    static QStringList lines() { return s_lines; }

private:
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

// Two seconds of a receiver that has no position: the RMC sentences have status V, the GGA
// sentences quality 0, and the coordinate fields are empty. The two digits after the asterisk are
// a checksum over the sentence, so a changed field needs a new one.
const QByteArray noFixLog = "$GPGGA,120000.00,,,,,0,00,99.99,,,,,,*65\r\n"
                            "$GPRMC,120000.00,V,,,,,,,120624,,,N*7D\r\n"
                            "$GPGSA,A,1,,,,,,,,,,,,,99.99,99.99,99.99*30\r\n"
                            "$GPGSV,1,1,00*79\r\n"
                            "$GPGGA,120001.00,,,,,0,00,99.99,,,,,,*64\r\n"
                            "$GPRMC,120001.00,V,,,,,,,120624,,,N*7C\r\n";

} // namespace

// What cannot be a source is found when the path is named, so the program says it once; each start
// of such a source then fails at once, silently. A receiver's log without a fix is a source: it
// fails when the time-out has passed, not before.
TEST(LocationServiceNmeaTest, AnUnusablePathIsFoundOnceAndALogWithoutAFixFailsAtTheTimeOut)
{
    QTemporaryDir folder;
    const auto file = [&](const QString& name, const QByteArray& bytes) {
        QFile out(folder.filePath(name));
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns
        // the path.
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return out.fileName();
    };
    const QString pipe = folder.filePath(QStringLiteral("pipe"));
    // Nothing writes to this pipe, so an ordinary open for reading would block for ever; the path
    // has to be judged without one.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QByteArray binary(8192, '\0');
    // 37 is odd, so each run of 256 bytes holds every value once, dollar signs and line ends
    // included. No dollar sign starts a sentence, though: its 36 is followed by 73 and 110.
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 37 + 11) % 256);
    struct Case
    {
        QString path;
        QString problem; // empty: a usable source
    };
    const QList<Case> cases {
        { folder.filePath(QStringLiteral("none")), QStringLiteral("nothing is there") },
        { folder.path(), QStringLiteral("it is a folder, not an NMEA log or a GPS receiver's device") },
        { file(QStringLiteral("empty.nmea"), {}), QStringLiteral("the file is empty") },
        { file(QStringLiteral("binary.nmea"), binary), QStringLiteral("the file holds no NMEA sentence") },
        { file(QStringLiteral("text.nmea"), "GPRMC without its dollar\n$ a dollar alone\n"),
            QStringLiteral("the file holds no NMEA sentence") },
        { file(QStringLiteral("cold-start.nmea"), noFixLog), {} },
        { QStringLiteral("/dev/null"), QStringLiteral("it is neither an NMEA log nor a GPS receiver's serial device") },
        { pipe, QStringLiteral("it is neither an NMEA log nor a GPS receiver's serial device") },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.path.toStdString());
        EXPECT_EQ(LocationService::setNmeaSource(test.path), test.problem);
        // Made after setNmeaSource(), so it records only what creating and starting the service
        // logs.
        LogRecorder log;
        Recorder recorder;
        LocationService service;
        service.setDelegate(&recorder);
        for (int start = 0; start < 2; ++start) {
            // The stop comes first so that the second round is a real new start. Events run before
            // the next round, so a posted failure is counted.
            service.stopUserLocationService();
            service.startUserLocationService();
            processPostedEvents();
        }
        if (test.problem.isEmpty()) {
            EXPECT_TRUE(recorder.failures.isEmpty());
            // Two starts, but one failure: the second stop ended the first wait, and only the last
            // one reaches the bound.
            manualClock()->advance(LocationService::fixTimeout());
            EXPECT_EQ(recorder.failures, QStringList { QStringLiteral("no fix in time") });
        } else {
            EXPECT_EQ(recorder.failures.size(), 2) << "each start fails at once";
        }
        EXPECT_TRUE(recorder.fixes.isEmpty());
        EXPECT_EQ(log.lines(), QStringList()) << "said when named, not at each start";
        service.setDelegate(nullptr);
    }
    LocationService::setNmeaSource({});
}

// A desktop's NMEA log replays as the phone's position; a path where nothing is means no source.
TEST(LocationServiceNmeaTest, ALogReplaysAsThePhonesPositionAndAMissingOneIsNoSource)
{
    QTemporaryDir folder;
    QFile log(folder.filePath(QStringLiteral("walk.nmea")));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("$GPRMC,120000.000,A,2232.7000,N,11403.1800,E,2.7,90.0,120624,,,A*5A\r\n"
              "$GPRMC,120001.000,A,2232.7000,N,11403.1808,E,2.7,90.0,120624,,,A*53\r\n");
    log.close();
    for (const bool present : { true, false }) {
        LocationService::setNmeaSource(present ? log.fileName() : folder.filePath(QStringLiteral("none")));
        Recorder recorder;
        LocationService service;
        service.setDelegate(&recorder);
        service.startUserLocationService();
        ASSERT_TRUE(waitUntil([&] { return !recorder.fixes.isEmpty() || !recorder.failures.isEmpty(); }));
        if (present) {
            EXPECT_TRUE(recorder.failures.isEmpty());
            // NMEA writes degrees and minutes together: 2232.7000 is 22 degrees and 32.7 minutes,
            // 32.7 / 60 = 0.545, and 11403.1800 gives 114.053 the same way. The second sentence
            // lies about 0.000013 degrees further east, so the tolerance of 1e-6 also shows that
            // the first one came first.
            EXPECT_NEAR(recorder.fixes.first().coordinate().latitude(), 22.545, 1e-6);
            EXPECT_NEAR(recorder.fixes.first().coordinate().longitude(), 114.053, 1e-6);
        } else {
            EXPECT_TRUE(recorder.fixes.isEmpty());
        }
        service.setDelegate(nullptr);
    }
    LocationService::setNmeaSource({});
}

// A GPS receiver is a serial device: a terminal is taken as one, and what it writes is the phone's
// position (a pseudo-terminal stands in for the receiver's port).
TEST(LocationServiceNmeaTest, ASerialDeviceIsAReceiverWhosePositionsAreTaken)
{
    const int receiver = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(receiver, 0);
    // The other end can be opened only after grantpt() and unlockpt(); ptsname() then gives the
    // path that plays the serial port.
    ASSERT_EQ(::grantpt(receiver), 0);
    ASSERT_EQ(::unlockpt(receiver), 0);
    const QString port = QString::fromLocal8Bit(::ptsname(receiver));
    EXPECT_EQ(LocationService::setNmeaSource(port), QString());

    Recorder recorder;
    LocationService service;
    service.setDelegate(&recorder);
    service.startUserLocationService();
    const QByteArray sentence = "$GPRMC,120000.000,A,2232.7000,N,11403.1800,E,2.7,90.0,120624,,,A*5A\r\n";
    // The receiver repeats its sentence, as one does each second, until the port is read.
    QElapsedTimer sinceSent;
    ASSERT_TRUE(waitUntil([&] {
        // An unstarted timer is not valid, so the first pass writes at once and later ones only
        // after more than 200 ms.
        if (!sinceSent.isValid() || sinceSent.elapsed() > 200) {
            EXPECT_EQ(::write(receiver, sentence.constData(), size_t(sentence.size())), sentence.size());
            sinceSent.start();
        }
        return !recorder.fixes.isEmpty() || !recorder.failures.isEmpty();
    }));
    EXPECT_EQ(recorder.failures, QStringList());
    ASSERT_FALSE(recorder.fixes.isEmpty());
    EXPECT_NEAR(recorder.fixes.first().coordinate().latitude(), 22.545, 1e-6);
    service.setDelegate(nullptr);
    // Stopped before the receiver's end is closed, so the service does not read from a port that
    // hangs up.
    service.stopUserLocationService();
    ::close(receiver);
    LocationService::setNmeaSource({});
}
