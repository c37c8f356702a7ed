// SPDX-FileCopyrightText: 2026 The Palvorin developers
// SPDX-License-Identifier: MIT

#include "digestauth.h"
#include "fakedevice.h"
#include "mainwindow.h"
#include "statefile.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTreeWidget>
#include <QUdpSocket>

#ifdef Q_OS_WIN
#  include <qt_windows.h>
#else
#  include <linux/capability.h>
#  include <sys/syscall.h>
#  include <unistd.h>
#endif

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Polls = QList<std::pair<QString, double>>; // addresses polled and the counters read

namespace {

// mDNS answers as a responder writes them: names as labels, or ending in a pointer back to
// an earlier one; records of class IN with the cache-flush bit, two minutes to live.
QByteArray be16(int value)
{
    return QByteArray(1, char(value >> 8)) + char(value);
}
QByteArray pointer(int offset)
{
    return be16(0xc000 | offset);
}
QByteArray label(const QByteArray &text)
{
    return char(text.size()) + text;
}
QByteArray dnsName(const QByteArray &dotted)
{
    QByteArray name;
    for (const QByteArray &part : dotted.split('.'))
        name += label(part);
    return name + '\0';
}
QByteArray record(const QByteArray &name, int type, const QByteArray &data)
{
    return name + be16(type) + be16(0x8001) + be16(0) + be16(120) + be16(data.size()) + data;
}
QByteArray header(int answers, int additional)
{
    return be16(0) + be16(0x8400) + be16(0) + be16(answers) + be16(0) + be16(additional);
}
enum { A = 1, PTR = 12, TXT = 16, SRV = 33 };
// `instance` of `service` at 127.0.0.1:`port`, the PTR record in the answers, the rest among
// the additional records, and `extra` more of them that the caller appends.
QByteArray announce(const QByteArray &service, const QByteArray &instance, int port, int extra = 0)
{
    const QByteArray fullName = dnsName(instance + '.' + service);
    return header(1, 2 + extra) + record(dnsName(service), PTR, fullName)
            + record(fullName, SRV, be16(0) + be16(0) + be16(port) + dnsName(instance + ".local"))
            + record(dnsName(instance + ".local"), A, QByteArray::fromHex("7f000001"));
}

} // namespace

// Each test in a fresh working directory and a locale with a decimal comma; the window's clock at
// noon, 2024-06-01.
class TestPalvorin : public QObject
{
    Q_OBJECT

    std::optional<QTemporaryDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
    const QString m_state = QString::fromLatin1(StateFile::DefaultName);

    void open(const QString &address, std::chrono::milliseconds interval = 60s)
    {
        const auto noon = [] { return QDateTime(QDate(2024, 6, 1), QTime(12, 0)); };
        m_window.reset(new MainWindow({ .presetAddress = address,
                                        .clock = noon,
                                        .pollInterval = interval,
                                        .deviceTimeout = 600ms,
                                        .openInEditor = [](auto &) { return u"no editor found"_s; },
                                        .findTime = 400ms }));
    }
    template<typename T = QLabel>
    T *control(const char *name)
    {
        return m_window->findChild<T *>(QLatin1String(name));
    }
    QString text(const char *name) { return control<QWidget>(name)->property("text").toString(); }
    QStringList figures() { return { text("lblNow"), text("lblToday"), text("lblStatus") }; }
    PollCycle *pollCycle() { return m_window->findChild<PollCycle *>(); }
    bool statusFits()
    {
        const QLabel *s = control("lblStatus");
        return s->heightForWidth(s->width()) <= s->height();
    }
    QByteArray bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : "<none>";
    }
    bool write(const QString &path, const QByteArray &data)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
    }
    // Where `label` paints, in the window.
    static QRect ink(QLabel *label)
    {
        QPixmap painted(label->size());
        painted.fill(Qt::transparent);
        label->render(&painted, {}, {}, {});
        return QRegion(painted.mask()).boundingRect().translated(label->pos());
    }
    // The first control of `window` that overlaps one before it; empty when they all stand apart.
    static QString overlapping(const QWidget *window)
    {
        QRegion covered;
        for (const QWidget *control : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (control->isWindow() || control->isHidden()) // the password dialog is a window
                continue;
            if (covered.intersects(control->geometry()))
                return QString::fromLatin1(control->metaObject()->className()) + u' '
                        + control->objectName();
            covered += control->geometry();
        }
        return {};
    }
    static constexpr char Unreadable[] = "2024-06-01\r\n1000\r\n1\r\nten\r\n";

    // Keeps the program from opening the file at `path` while `held`, as a backup or scanning
    // tool holding it without sharing does. On Linux, where the tests run as root, by the file's
    // mode and without the capabilities that let root open any file (of this thread only).
    static void holdFile(const QString &path, bool held)
    {
#ifdef Q_OS_WIN
        static QHash<QString, HANDLE> handles;
        if (held)
            handles[path] = CreateFileW(reinterpret_cast<LPCWSTR>(path.utf16()), GENERIC_READ, 0,
                                        nullptr, OPEN_EXISTING, 0, nullptr);
        else
            CloseHandle(handles.take(path));
#else
        QFile::setPermissions(path, held ? QFile::Permissions() : QFile::ReadOwner);
        __user_cap_header_struct header{ _LINUX_CAPABILITY_VERSION_3, 0 };
        __user_cap_data_struct caps[2];
        syscall(SYS_capget, &header, caps);
        const quint32 override = 1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH;
        caps[0].effective = held ? caps[0].effective & ~override : caps[0].permitted;
        syscall(SYS_capset, &header, caps);
#endif
    }

private Q_SLOTS:
    void cleanup()
    {
        m_window.reset();
        QFont::removeSubstitutions(u"MS Sans Serif"_s); // the next window names its own
        QDir::setCurrent(QDir::tempPath()); // frees the folder for its removal
    }
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::German));
        QVERIFY(QDir::setCurrent(m_dir.emplace().path()));
        QSettings().clear(); // each test's devices are new to the program
    }

    // Each text as a state file, read under German and under English.
    void readers_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<DailyTally>("tally");
        const auto state = [](const char *name, const QByteArray &text, DailyTally tally = {}) {
            QTest::newRow(name) << text << tally;
        };
        state("state with blanks and a tab", "d\r\n  100 \r\n1\r\n\t7.5",
              { u"d"_s, 100, true, 7.5 });
        state("state with mixed line ends and a device", "d\n100\r1\r\n7,5\rhost:80\nrest",
              { u"d"_s, 100, true, 7.5, u"host:80"_s });
        state("state ending in a lone CR", "d\r\n1\r\n1\r\n5\r", { u"d"_s, 1, true, 5 });
        state("state with decimal commas", "d\r\n544587,493\r\n0\r\n-0,5\r\n",
              { u"d"_s, 544587.493, false, -0.5 });
        state("state with a spaced 1", "d\r\n1\r\n 1\r\n,5\r\n", { u"d"_s, 1, false, 0.5 });
        state("state of three lines", "d\r\n1\r\n1\r\n");
        state("state with an empty sum", "d\r\n1\r\n1\r\n\r\n");
        state("state with grouping and inf", "d\r\n1.000,5\r\n1\r\ninf\r\n");
        state("state with a huge line", QByteArray(65536, 'x') + "\r\n1\r\n1\r\n1");
    }
    void readers()
    {
        QFETCH(QByteArray, text);
        QTEST(StateFile::ReadState(text), "tally");
        QLocale::setDefault(QLocale(QLocale::English)); // a file written under German, read here
        QTEST(StateFile::ReadState(text), "tally");
    }

    // A tally written under each locale, and one whose numbers are written as the locale writes
    // them (its own digits, separator and minus, as earlier versions may have), read under each.
    void stateReadsUnderAnyLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QByteArray>("numbers"); // as written: the last reading and the day's sum
        for (const char *locale : { "fa_IR", "ar_EG", "de_DE", "en_US", "C" })
            QTest::newRow(locale) << QString::fromLatin1(locale)
                                  << QByteArray(locale[0] == 'd' ? "234,75|-7,5" : "234.75|-7.5");
    }
    void stateReadsUnderAnyLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QByteArray, numbers);
        DailyTally tally{ u"2024-06-01"_s, 234.75, true, -7.5, u"127.0.0.1:80"_s };
        QLocale::setDefault(QLocale(locale));
        const QByteArray written = StateFile::FormatState(tally);
        QCOMPARE(written,
                 "2024-06-01\r\n" + numbers.replace('|', "\r\n1\r\n") + "\r\n127.0.0.1:80\r\n");
        const QString earlier = u"2024-06-01\r\n%1\r\n1\r\n%2\r\n127.0.0.1:80"_s.arg(
                QLocale().toString(234.75, 'f', 2), QLocale().toString(-7.5, 'f', 1));
        for (const char *reader : { "fa_IR", "ar_EG", "de_DE", "en_US", "C" }) {
            QLocale::setDefault(QLocale(QString::fromLatin1(reader)));
            QCOMPARE(StateFile::ReadState(written), tally);
            // Where the system's code page holds the locale's own digits.
            if (QString::fromLocal8Bit(earlier.toLocal8Bit()) == earlier)
                QCOMPARE(StateFile::ReadState(earlier.toLocal8Bit()), tally);
        }
    }

    void counts_data()
    {
        QTest::addColumn<DailyTally>("tally");
        QTest::addColumn<QList<double>>("readings"); // one minute apart from `from` on 2024-06-01
        QTest::addColumn<DailyTally>("expected");
        QTest::addColumn<QTime>("from");
        const QString day = u"2024-06-01"_s;
        const auto row = [](const char *name, DailyTally tally, QList<double> readings,
                            DailyTally expected, QTime from = { 12, 0 }) {
            QTest::newRow(name) << tally << readings << expected << from;
        };
        row("restored without a reading, a slow restart", { day, 220, false, 12 },
            { 220, 100, 200 }, { day, 200, true, 212 });
        row("small step back keeps the mark", { day, 5445.5, true, 4 }, { 5445, 5445.5, 5446.5 },
            { day, 5446.5, true, 5 });
        row("step back to exactly 90 percent", { day, 1000, true, 5 }, { 900 },
            { day, 1000, true, 5 });
        row("what the glitch added is taken back, once", {}, { 1000, 1010, 2, 1011, 1010.5, 1012 },
            { day, 1012, true, 12 });
        row("glitch back into the step back", {}, { 1000, 1010, 0, 1009.5 },
            { day, 1010, true, 10 });
        row("glitch back to exactly 90 percent", {}, { 1000, 0, 900 }, { day, 1000, true, 0 });
        row("climb back just over 10 kW: a glitch", {}, { 1000, 800, 966.671875 },
            { day, 1000, true, 0 });
        row("climb back just under 10 kW: a restart", {}, { 1000, 800, 966.640625 },
            { day, 966.640625, true, 966.640625 });
        row("restart", {}, { 1000, 1010, 3, 4 }, { day, 4, true, 14 });
        row("restart climbing at a load's pace", {}, { 40, 50, 0, 46 }, { day, 46, true, 56 });
        row("a clock set back across midnight: the day goes on", { u"2024-06-02"_s, 1000, true, 5 },
            { 1010 }, { u"2024-06-02"_s, 1010, true, 15 });
        row("a clock that ran a year ahead: dated again", { u"2025-06-01"_s, 1000, true, 5 },
            { 1010 }, { day, 1010, true, 15 });
        row("a new day forgets the glitch", {}, { 1000, 1010, 0, 1011, 1012 },
            { u"2024-06-02"_s, 1012, true, 1, {}, { { QDate(2024, 6, 1), 10 } } }, { 23, 57 });
    }
    void counts()
    {
        QFETCH(DailyTally, tally);
        QFETCH(QList<double>, readings);
        QFETCH(QTime, from);
        std::optional<CounterDrop> drop;
        for (qsizetype i = 0; i < readings.size(); ++i)
            UpdateDaily(tally, drop, readings[i],
                        QDateTime(QDate(2024, 6, 1), from).addSecs(60 * i));
        QTEST(tally, "expected");
    }

    void deviceOutcome_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("mode");
        // power|day|status; DEVICE stands for the device's address
        QTest::addColumn<QString>("shown");
        // a reading saves "counter|day"; a failure leaves the file as it was
        QTest::addColumn<QByteArray>("saved");
        const auto row = [](const char *name, const QByteArray &reply, const QByteArray &shown,
                            const char *saved = nullptr, int mode = FakeDevice::AnswerAndClose) {
            const QString failed = saved ? QString() : u"0.0 W|10,0 Wh|Poll failed at 12:00:00: "_s;
            const QString read = saved ? u"|Last update: 2024-06-01 12:00:00"_s : QString();
            const QByteArray file = "2024-06-01\r\n"
                    + QByteArray(saved ? saved : "510|10").replace('|', "\r\n1\r\n") + "\r\n";
            QTest::newRow(name) << reply << mode << failed + QString::fromUtf8(shown) + read
                                << file + (saved ? "DEVICE\r\n" : "");
        };
        const QByteArray pad(DeviceLink::MaxBodyBytes - 38, ' ');
        row("200", FakeDevice::ok(R"({"apower":3488.25,"aenergy":{"total":515}})"),
            "3488,3 W|15,0 Wh", "515|15");
        row("200 of 1 MiB", FakeDevice::ok(R"({"apower":0,"aenergy":{"total":28520})" + pad + '}'),
            "0,0 W|28020,0 Wh", "28520|28020");
        row("counter restarted at 0", FakeDevice::reading("0"), "0,0 W|10,0 Wh", "0|10");
        row("head and body each within the phase time-out", FakeDevice::reading("515"),
            "0,0 W|15,0 Wh", "515|15", FakeDevice::Dawdle);
        row("404", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", "HTTP 404 Not Found");
        const QByteArray reason = QByteArray("Internal Server Error ").repeated(20);
        row("a long reason phrase, cut short",
            "HTTP/1.1 500 " + reason + "\r\nContent-Length: 0\r\n\r\n",
            "HTTP 500 " + reason.first(79) + "\u2026");
        row("redirect not followed",
            "HTTP/1.1 302 Found\r\nLocation: /\r\nContent-Length: 0\r\n\r\n", "HTTP 302 Found");
        row("401 with Basic only, no question",
            "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"a\"\r\nContent-Length: "
            "0\r\n\r\n",
            "HTTP 401 Unauthorized");
        row("refused", {}, "Connection refused by DEVICE", nullptr, -1);
        row("silent", {}, "Timed out: no response from DEVICE within 0.6 s", nullptr,
            FakeDevice::Silent);
        row("trickling", FakeDevice::reading("515"),
            "Timed out: reply from DEVICE not complete within 2.4 s", nullptr, FakeDevice::Trickle);
        row("announced over 1 MiB", "HTTP/1.1 200 OK\r\nContent-Length: 1048577\r\n\r\n",
            "Reply too large (over 1 MiB) from DEVICE", nullptr, FakeDevice::Answer);
        row("dropped mid-body", "HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\n{\"total\":",
            "Connection closed by 127.0.0.1 before the reply was complete");
        row("total null", FakeDevice::reading("null"),
            "No valid \"total\" energy counter in the reply");
        row("total negative", FakeDevice::reading("-20"),
            "No valid \"total\" energy counter in the reply");
        QTest::newRow("state not saved") << FakeDevice::reading("515") << 0
                                         << u"0,0 W|0,0 Wh|Last update: "
                                            "2024-06-01 12:00:00 (state not saved: REASON)"_s
                                         << QByteArray("<none>");
    }
    void deviceOutcome()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, mode);
        QFETCH(QByteArray, saved);
        QVERIFY(saved == "<none>"
                        ? QDir().mkdir(m_state) // a directory in its place
                        : StateFile::SaveState({ u"2024-06-01"_s, 510, true, 10 }, m_state));
        FakeDevice device;
        device.reply = reply;
        device.mode = FakeDevice::Mode(std::max(mode, 0));
        // Refused: a port just freed.
        const QString address = mode < 0 ? FakeDevice().address() : device.address();
        open(u"  http://"_s + address + u"/ "_s); // as copied from the device's web page
        QCOMPARE(text("lblStatus"), u"Loaded. Polling every 60s."_s);
        pollCycle()->PollDevice(address); // skipped: the first poll still waits
        QTRY_VERIFY(!text("lblStatus").startsWith(u"Loaded"_s));
        // The system words the reason for a failed save.
        const QRegularExpression reason(u"(?<=not saved: ).+(?=\\)$)"_s);
        QTEST(figures().join(u'|').replace(address, u"DEVICE"_s).replace(reason, u"REASON"_s),
              "shown");
        // A device new to the program says what it is, then the reading is asked for.
        const QList<QByteArray> firstContact{ "/shelly", "/rpc/Shelly.GetStatus",
                                              "/rpc/Switch.GetStatus?id=0" };
        QCOMPARE(device.targets.first(std::min<qsizetype>(3, device.targets.size())),
                 mode < 0 ? QList<QByteArray>() : firstContact);
        QCOMPARE(bytes(m_state).replace(address.toLatin1(), "DEVICE"), saved);
        pollCycle()->PollDevice(address);
        m_window.reset(); // closed mid-poll: nothing may reach the window any more
    }

    void addressNotPolled_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("status");
        const QString userInfo = u"Poll failed at 12:00:00: Leave the user and password out of the "
                                 "address: the password is asked for when the device wants one"_s;
        QTest::newRow("blanks only") << u"   "_s << u"Enter an IP address."_s;
        QTest::newRow("no host") << u":80"_s
                                 << u"Poll failed at 12:00:00: Not a valid device address"_s;
        QTest::newRow("https")
                << u"https://host/"_s
                << u"Poll failed at 12:00:00: Only plain HTTP addresses are polled"_s;
        QTest::newRow("a password in the address") << u"admin:S3cret@127.0.0.1"_s << userInfo;
        QTest::newRow("a password in an https address")
                << u"https://admin:S3cret@host"_s << userInfo;
    }
    void addressNotPolled()
    {
        QFETCH(QString, address);
        QFETCH(QString, status);
        open(address);
        QCOMPARE(control("lblStatus")->toolTip(), status); // whole, however it was shortened
        QVERIFY(statusFits());
    }

    void statusLineShowsWhole_data()
    {
        QTest::addColumn<QString>("status");
        // The longest lines of their kind, for the longest address a user types, show whole.
        QTest::newRow("reply too slow") << u"Poll failed at 12:00:00: Timed out: reply from "
                                           "255.255.255.255:65535 not complete within 20 s"_s;
        QTest::newRow("state not saved") << u"Last update: 2024-06-01 12:00:00 (state not saved: "
                                            "Filename refers to a directory)"_s;
        QTest::newRow("15,000 characters of words lose their end")
                << u"Internal Server Error "_s.repeated(700);
        QTest::newRow("a word of 15,000 characters loses its middle") << QString(15000, u'x');
    }
    void statusLineShowsWhole()
    {
        QFETCH(QString, status);
        open(QString());
        QElapsedTimer timer;
        timer.start();
        Q_EMIT pollCycle()->statusTextChanged(status);
        QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(text("lblStatus") == status, status.size() < 15000);
        QVERIFY2(statusFits() && control("lblStatus")->wordWrap(), qPrintable(text("lblStatus")));
        QCOMPARE(control("lblStatus")->toolTip(), status);
    }

    // Under the face the window was laid out for and under a wider one.
    void layoutHoldsUnderFaces_data()
    {
        QTest::addColumn<QString>("face");
        QTest::newRow("Liberation Sans") << u"Liberation Sans"_s;
        QTest::newRow("DejaVu Sans, wider") << u"DejaVu Sans"_s;
    }
    void layoutHoldsUnderFaces()
    {
        QFETCH(QString, face);
        QFont::insertSubstitution(u"MS Sans Serif"_s, face); // before the window's own stand-ins
        open(QString());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QCOMPARE(QFontInfo(m_window->font()).family(), face);
        QCOMPARE(overlapping(m_window.get()), QString());
        for (const auto &[heading, figure] :
             { std::pair{ "lblNowHeading", "lblNow" }, std::pair{ "lblTodayHeading", "lblToday" } })
            QVERIFY2(
                    std::abs(ink(control(heading)).center().x() - ink(control(figure)).center().x())
                            <= 2,
                    heading);
        QLabel *const now = control("lblNow");
        const QFont full = now->font();
        Q_EMIT pollCycle()->powerTextChanged(u"-12345,6 W"_s);
        Q_EMIT pollCycle()->todayTextChanged(u"123456,7 Wh"_s);
        for (const QLabel *figure : { now, control("lblToday") }) {
            // Whole, and shrunk no more than it must be: a tenth larger would not fit.
            QFont font = figure->font();
            const QRect room = figure->contentsRect();
            QVERIFY(QFontMetrics(font).horizontalAdvance(figure->text()) <= room.width()
                    && QFontMetrics(font).height() <= room.height());
            font.setPointSizeF(font.pointSizeF() * 1.1);
            QVERIFY(QFontMetrics(font).horizontalAdvance(figure->text()) > room.width());
            QCOMPARE(font.bold(), figure == control("lblToday"));
        }
        Q_EMIT pollCycle()->powerTextChanged(u"5,0 W"_s); // short after long: full size again
        QCOMPARE(now->font(), full);
        // A whole dotted address shows, the cursor after it, at the largest size that shows it.
        auto *box = control<QLineEdit>("txtIP");
        box->setText(u"255.255.255.255"_s);
        const auto scrolls = [box] {
            const int unscrolled = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
            box->repaint(); // a box too narrow for its text scrolls it here
            return box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() != unscrolled;
        };
        QVERIFY(!scrolls());
        QFont larger = box->font();
        larger.setPointSizeF(larger.pointSizeF() * 1.1);
        box->setFont(larger);
        QVERIFY(scrolls());
    }

    void startRemovesOnlyInterruptedSaves()
    {
        // What a save cut short leaves, and the user's own copies.
        for (const char *stray : { ".palvorin-partial", ".backup", ".240601", ".copy01" })
            QVERIFY(QFile(m_state + QLatin1StringView(stray)).open(QIODevice::WriteOnly));
        open(QString());
        QCOMPARE(QDir().entryList({ m_state + u".*"_s }),
                 (QStringList{ m_state + u".240601"_s, m_state + u".backup"_s,
                               m_state + u".copy01"_s }));
    }

    void detailsReportsMissingEditor()
    {
        open(QString());
        QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton);
        QCOMPARE(
                text("lblStatus"),
                u"Could not open daily_production_log.csv or production_log.csv: no editor found."_s);
    }

    void detailsStartsTheEditor()
    {
        MonitorSetup setup{ QString() };
#ifdef Q_OS_WIN
        // A stand-in for Notepad, started as the system folder's Notepad is.
        const QString notepad = QCoreApplication::applicationDirPath() + u"/Notepad.exe"_s;
        QFile::remove(notepad);
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), notepad));
        setup.openInEditor = [notepad](const QString &file) {
            return OpenInNotepad(notepad, file);
        };
#else
        // `touch` stands in for the editor that the desktop TEST makes the default for plain text.
        QVERIFY(QDir().mkpath(u"applications"_s)
                && write(u"test-mimeapps.list"_s,
                         "[Default Applications]\ntext/plain=touch.desktop")
                && write(u"applications/touch.desktop"_s,
                         "[Desktop Entry]\nType=Application\nExec=touch %f"));
        for (const char *variable : { "XDG_DATA_HOME", "XDG_CONFIG_HOME" })
            qputenv(variable, QFile::encodeName(QDir::currentPath()));
        qputenv("XDG_CURRENT_DESKTOP", "TEST");
#endif
        MainWindow window(setup);
        QTest::mouseClick(window.findChild<QPushButton *>(u"Command1"_s), Qt::LeftButton);
#ifdef Q_OS_WIN
        QByteArrayList calls; // the file each stand-in was given, and how it was to show its window
        QTRY_COMPARE((calls = bytes(u"notepad.txt"_s).split('\n')).size(), 3);
        std::sort(calls.begin(), calls.end());
        QCOMPARE(calls,
                 (QByteArrayList{ "", "daily_production_log.csv maximized",
                                  "production_log.csv maximized" }));
#else
        QTRY_VERIFY(QFileInfo(u"daily_production_log.csv"_s).isFile()
                    && QFileInfo(u"production_log.csv"_s).isFile());
#endif
    }

#ifdef Q_OS_LINUX
    void fullDiskKeepsOldFile()
    {
        // On a full disk (a 16 KiB tmpfs of our own) the save fails, the old file stays, no
        // temporary is left.
        const QString script =
                uR"(mount -t tmpfs -o size=16k tmpfs "$1" && printf 'old\r\n' > "$1/state"
            cat /dev/zero > "$1/fill" 2>/dev/null; "$2" hammer "$1/state"; echo "exit $?"; cat "$1/state"; ls "$1")"_s;
        QProcess shell;
        shell.start(u"unshare"_s,
                    { u"-rm"_s, u"sh"_s, u"-c"_s, script, u"sh"_s, QDir::currentPath(),
                      QCoreApplication::applicationFilePath() });
        QVERIFY(shell.waitForFinished());
        QCOMPARE(shell.readAll(), "No space left on device\nexit 1\nold\r\nfill\nstate\n");
    }

    // A GIO without one of the functions Details calls is not called: an editor found on PATH
    // is started, here a stand-in that records the file it was given.
    void editorFromPathWhenGioIsIncomplete()
    {
        QVERIFY(QDir().mkdir(u"bin"_s)
                && write(u"bin/mousepad"_s, "#!/bin/sh\necho \"$1\" > editor.txt\n")
                && QFile::setPermissions(u"bin/mousepad"_s, QFile::ReadOwner | QFile::ExeOwner));
        QProcess child;
        child.start(u"env"_s,
                    { u"PATH="_s + QDir::currentPath() + u"/bin"_s,
                      QStringLiteral("LD_LIBRARY_PATH=" FAKE_GIO_DIR),
                      QCoreApplication::applicationFilePath(), u"edit"_s,
                      u"daily_production_log.csv"_s });
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.readAllStandardOutput(), "\n"); // no reason: an editor was started
        QTRY_COMPARE(bytes(u"editor.txt"_s), "daily_production_log.csv\n");
    }
#endif

    void digestAuthorization_data()
    {
        QTest::addColumn<QByteArray>("challenges"); // a WWW-Authenticate header
        QTest::addColumn<QByteArray>("answer"); // the Authorization header, empty for none
        const QByteArray offer = "Digest realm=\"http-auth@example.org\", qop=\"auth, auth-int\", "
                                 "nonce=\"7ypf/xlj9XXwfDPEoM4URrv/xwf94BcCAzFZH4GiTo0v\"";
        const QByteArray opaque = ", opaque=\"FQhe/qaU925kfnzjCev0ciny7QMkPqMAFRtzCUYo5tdS\"";
        const QByteArray sha256 =
                "SHA-256, "
                "response=\"753927fa0e85d155564e2e272a28d1802ca10daf4496794697cf8db5856cb6c1\"";
        const QByteArray md5 = "MD5, response=\"8ca523f5e9506fed4657c9700eebdbec\"";
        const auto row = [&](const char *name, const QByteArray &challenges,
                             const QByteArray &response = {}, const QByteArray &echoed = {}) {
            const QByteArray answer =
                    "Digest username=\"Mufasa\", realm=\"http-auth@example.org\", "
                    "nonce=\"7ypf/xlj9XXwfDPEoM4URrv/xwf94BcCAzFZH4GiTo0v\", "
                    "uri=\"/dir/index.html\", algorithm="
                    + response + ", qop=auth, nc=00000001, "
                    + "cnonce=\"f2/wE4q74E6zIJEtWaHKaf5wv/H5QzzpXusqGemxURZJ\"" + echoed;
            QTest::newRow(name) << challenges << (response.isEmpty() ? QByteArray() : answer);
        };
        row("RFC 7616 SHA-256 example, chosen over MD5, opaque echoed",
            "Basic realm=\"a\", " + offer + ", algorithm=MD5" + opaque + ", " + offer
                    + ", algorithm=SHA-256" + opaque,
            sha256, opaque);
        row("RFC 7616 MD5 example: no algorithm named, no opaque to echo", offer, md5);
        row("blanks before quoted values", QByteArray(offer).replace("=\"", "= \""), md5);
        row("an escaped quote at the very end", offer + ", opaque=\"x\\\"", md5,
            ", opaque=\"x\\\"\"");
        row("a backslash as the last character", offer + ", opaque=\"x\\", md5,
            ", opaque=\"x\\\\\"");
        row("qop auth-int only", "Digest qop=\"auth-int\", nonce=\"1\", algorithm=SHA-256");
        row("unknown algorithm only", offer + ", algorithm=SHA-512-256");
    }
    void digestAuthorization()
    {
        QFETCH(QByteArray, challenges);
        const std::optional<DigestChallenge> challenge = DigestAuth::FindChallenge(challenges);
        QTEST(challenge ? DigestAuth::Authorization(*challenge, "Mufasa", "Circle of Life", "GET",
                                                    "/dir/index.html", 1,
                                                    "f2/wE4q74E6zIJEtWaHKaf5wv/H5QzzpXusqGemxURZJ")
                        : QByteArray(),
              "answer");
    }

    // Two exchanges through DeviceLink with a device that asks for the password "pw" (with MD5 and
    // an opaque value in rows that say so): the first with "pw", answering the device's challenge;
    // then the device's nonce may move on, and the second is made with `password`, to that device
    // or to another with the same password.
    void digestExchanges_data()
    {
        QTest::addColumn<bool>("md5"); // the device's choice, with an opaque value to echo
        QTest::addColumn<QByteArray>("change"); // "nonce", "stale" or "other device"
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArrayList>("nc"); // of each request of the second, empty for none
        QTest::addColumn<QString>("outcome"); // its reply body, or its failure
        const auto row = [](const char *name, bool md5, const char *change, const QString &password,
                            QByteArrayList nc, const QString &outcome = uR"({"total":515})"_s) {
            QTest::newRow(name) << md5 << QByteArray(change) << password << nc << outcome;
        };
        row("SHA-256, the nonce reused with nc counting up", false, "", u"pw"_s, { "00000002" });
        row("a new nonce answered at once, nc from 1", false, "nonce", u"pw"_s,
            { "00000002", "00000001" });
        row("MD5 with opaque, the nonce called stale", true, "stale", u"pw"_s,
            { "00000002", "00000001" });
        row("a wrong password refused after one request", false, "", u"bad"_s, { "00000002" },
            u"Wrong password for DEVICE"_s);
        row("no credentials without a password", false, "", QString(), { "" },
            u"Password needed for DEVICE"_s);
        row("no credentials to another device", false, "other device", u"pw"_s, { "", "00000001" });
    }
    void digestExchanges()
    {
        QFETCH(bool, md5);
        QFETCH(QByteArray, change);
        FakeDevice first, other;
        for (FakeDevice *device : { &first, &other }) {
            device->reply = FakeDevice::ok(R"({"total":515})");
            device->password = "pw";
            device->algorithm = md5 ? "MD5" : "SHA-256";
            device->opaque = md5 ? "0pq" : "";
        }
        DeviceLink link(250ms);
        HttpResult result;
        connect(&link, &DeviceLink::finished, this, [&](const HttpResult &r) { result = r; });
        const auto exchange = [&](FakeDevice &device, const QString &password) {
            result = {};
            result.error = u"none yet"_s;
            link.HttpGet(QUrl(u"http://%1/rpc/Switch.GetStatus?id=0"_s.arg(device.address())),
                         password);
            QTRY_VERIFY(result.error != u"none yet"_s);
        };
        exchange(first, u"pw"_s);
        QCOMPARE(result.body, R"({"total":515})"); // without the challenge's body
        QTimer past; // past both time-outs of the exchange that ended: nothing of it may stir

        QSignalSpy passed(&past, &QTimer::timeout);
        past.start(1200ms);
        QVERIFY(passed.wait());

        FakeDevice &device = change == "other device" ? other : first;
        device.nonce += change == "nonce" || change == "stale" ? "1" : "";
        device.stale = change == "stale";
        const qsizetype before = device.targets.size();
        QFETCH(QString, password);
        exchange(device, password);
        QByteArrayList nc;
        for (const QByteArray &authorization : device.authorizations.sliced(before))
            nc << FakeDevice::params(authorization).value("nc");
        QTEST(nc, "nc");
        QTEST(result.ok() ? QString::fromLatin1(result.body)
                          : QString(result.error).replace(device.address(), u"DEVICE"_s),
              "outcome");
    }

    // Ticks every 50 ms; the user answers each question in turn with OK (an empty answer is
    // Cancel). Shown: the status at each question, then after more ticks.
    void passwordAsked_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("shown");
        const QString needed = u"Poll failed at 12:00:00: Password needed for DEVICE"_s;
        const QString wrong = u"Poll failed at 12:00:00: Wrong password for DEVICE"_s;
        const QString read = u"Last update: 2024-06-01 12:00:00"_s;
        const auto row = [](const char *name, QStringList answers, QStringList shown) {
            QTest::newRow(name) << answers << shown;
        };
        row("right password, no more questions", { u"pass:word"_s }, { needed, read });
        row("wrong password, asked again", { u"pass"_s, u"pass:word"_s }, { needed, wrong, read });
        row("cancelled, polls go on unasked", { QString() }, { needed, needed });
        row("wrong password forgotten", { u"pass"_s, QString() }, { needed, wrong, needed });
    }
    void passwordAsked()
    {
        QFETCH(QStringList, answers);
        FakeDevice device;
        device.reply = FakeDevice::reading("515");
        device.password = "pass:word";
        open(device.address(), 50ms);
        auto *dialog = m_window->findChild<QDialog *>();
        auto *field = dialog->findChild<QLineEdit *>();
        QSignalSpy ticks(control<QTimer>("Timer1"), &QTimer::timeout);
        QStringList shown;
        for (const QString &answer : answers) {
            QTRY_VERIFY(dialog->isVisible());
            auto *buttons = dialog->findChild<QDialogButtonBox *>(); // with the first question
            shown << text("lblStatus").replace(device.address(), u"DEVICE"_s);
            QVERIFY(dialog->windowTitle().contains(u"password"_s)
                    && dialog->windowModality() == Qt::WindowModal);
            QCOMPARE(overlapping(dialog), QString());
            QVERIFY(dialog->focusWidget() == field && field->echoMode() == QLineEdit::Password
                    && field->text().isEmpty());
            const QString question = dialog->findChild<QLabel *>()->text();
            QVERIFY2(question.contains(device.address() + u' ') && question.contains(u" admin"_s),
                     qPrintable(question));
            const qsizetype asked = device.targets.size();
            const qsizetype tick = ticks.size();
            QTRY_VERIFY(ticks.size() > tick + 1); // ticks while it is open do not poll
            QCOMPARE(device.targets.size(), asked);
            // An empty field is no answer; the label's mnemonic brings the keyboard back to it.
            QTest::keyClick(field, Qt::Key_Return);
            QTest::keyClick(field, Qt::Key_Tab);
            QTest::keyClick(dialog->focusWidget(), Qt::Key_P, Qt::AltModifier);
            QVERIFY(dialog->isVisible() && dialog->focusWidget() == field);
            QTest::keyClicks(field, answer.isEmpty() ? u"typo"_s : answer);
            QTest::mouseClick(buttons->button(answer.isEmpty() ? QDialogButtonBox::Cancel
                                                               : QDialogButtonBox::Ok),
                              Qt::LeftButton);
            QVERIFY(field->text().isEmpty()); // taken, or cleared by Cancel
        }
        const qsizetype answered = device.targets.size();
        QTRY_VERIFY(device.targets.size() > answered + 3 && !pollCycle()->isPolling());
        QVERIFY(!dialog->isVisible());
        shown << text("lblStatus").replace(device.address(), u"DEVICE"_s);
        QTEST(shown, "shown");
        m_window.reset();
        for (QDirIterator file(u"."_s, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             file.hasNext();)
            QVERIFY(!bytes(file.next()).contains(device.password));
    }

    // Ticks every 50 ms while the user types 127.0.0.1:P and pauses; then types on, or confirms
    // with Return. The device at P5 or the one at P has a password. The keys go where the focus is.
    void passwordAskedOnlyForConfirmedAddress_data()
    {
        QTest::addColumn<QString>("rest"); // typed after the pause, before Return
        QTest::addColumn<bool>("lockedLast"); // the password is the device's at P5, not P's
        QTest::newRow("typing on: the keys go to the box") << u"5"_s << false;
        QTest::newRow("Return after the pause: asked at once") << QString() << false;
        QTest::newRow("Return after typing on: asked at once") << u"5"_s << true;
    }
    void passwordAskedOnlyForConfirmedAddress()
    {
        QFETCH(QString, rest);
        QFETCH(bool, lockedLast);
        FakeDevice first, last;
        (lockedLast ? last : first).password = "pw";
        first.reply = last.reply = FakeDevice::reading("515");
        quint16 port = 1999;
        do {
            first.close();
            last.close();
            QVERIFY(++port < 6000);
        } while (!first.listen(QHostAddress::LocalHost, port)
                 || !last.listen(QHostAddress::LocalHost, 10 * port + 5));
        open(QString(), 50ms);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        const QString address = u"127.0.0.1:"_s + QString::number(port);
        const QString read = u"Last update: 2024-06-01 12:00:00"_s;
        QTest::keyClicks(QApplication::focusWidget(), address);
        QTRY_COMPARE(text("lblStatus"),
                     lockedLast ? read
                                : u"Poll failed at 12:00:00: Password needed for %1: press Return "
                                  "in the address box to enter it"_s.arg(address));
        QTest::keyClicks(QApplication::focusWidget(), rest + u'\r');
        if (rest.isEmpty() || lockedLast) {
            QTRY_VERIFY(m_window->findChild<QDialog *>()->isVisible());
            // Asked at its first request that needs one, after /shelly.
            QVERIFY(!lockedLast || last.targets.size() == 2);
            QTest::keyClicks(QApplication::focusWidget(), u"pw\r"_s);
        }
        QTRY_COMPARE(text("lblStatus"), read);
        QCOMPARE(text("txtIP"), address + rest);
    }

    // Each address typed into the box and Return pressed, the device there reading the counter
    // given; "restart": the program closed and started again. Return abandons a poll of a device
    // that does not answer.
    void anotherDeviceStartsFromABaseline_data()
    {
        QTest::addColumn<Polls>("polls"); // %1, %2: two devices; %0: one that does not answer
        QTest::addColumn<DailyTally>("expected"); // from a saved 1000 Wh with 10 Wh today
        const auto row = [](const char *name, Polls polls, DailyTally expected) {
            QTest::newRow(name) << polls << expected;
        };
        const QString day = u"2024-06-01"_s;
        row("another address gives a baseline",
            { { u"%1"_s, 1000 }, { u"%2"_s, 52000 }, { u"%2"_s, 52003 } },
            { day, 52003, true, 13, u"%2"_s });
        row("a file of an earlier version counts on", { { u"%2"_s, 1004 } },
            { day, 1004, true, 14, u"%2"_s });
        row("another device forgets the glitch",
            { { u"%1"_s, 1000 }, { u"%1"_s, 0 }, { u"%1"_s, 5 }, { u"%2"_s, 1001 } },
            { day, 1001, true, 15, u"%2"_s });
        row("the same device after a restart counts on",
            { { u"%1"_s, 1000 }, { u"restart"_s, 0 }, { u"%1"_s, 1005 } },
            { day, 1005, true, 15, u"%1"_s });
        row("back to the first device after a restart",
            { { u"%1"_s, 1000 }, { u"%2"_s, 52000 }, { u"restart"_s, 0 }, { u"%1"_s, 1001 } },
            { day, 1001, true, 10, u"%1"_s });
        row("another device after a restart, the first one silent",
            { { u"%1"_s, 1000 }, { u"restart"_s, 0 }, { u"%0"_s, 0 }, { u"%2"_s, 52000 } },
            { day, 52000, true, 10, u"%2"_s });
    }
    void anotherDeviceStartsFromABaseline()
    {
        QFETCH(Polls, polls);
        QFETCH(DailyTally, expected);
        QVERIFY(write(m_state, "2024-06-01\r\n1000\r\n1\r\n10\r\n"));
        FakeDevice first, second, silent;
        silent.mode = FakeDevice::Silent;
        const auto named = [&](QString text) {
            return text.replace(u"%0"_s, silent.address())
                    .replace(u"%1"_s, first.address())
                    .replace(u"%2"_s, second.address());
        };
        open(QString());
        for (const auto &[address, total] : polls) {
            if (address == u"restart"_s) {
                open(QString());
                continue;
            }
            first.reply = second.reply = FakeDevice::reading(QByteArray::number(total));
            control<QLineEdit>("txtIP")->setText(named(address));
            QTest::keyClick(control<QLineEdit>("txtIP"), Qt::Key_Return);
            QTRY_VERIFY(!pollCycle()->isPolling() || address == u"%0"_s);
        }
        expected.device = named(expected.device);
        QCOMPARE(pollCycle()->tally(), expected);
    }

    // A search in the test's own network namespace, where a responder on the loopback answers
    // a one-shot query by unicast for the services named; only the devices listed answer /shelly
    // as devices, and choosing the first of them polls it.
    void findDevices_data()
    {
        for (const QNetworkInterface &network : QNetworkInterface::allInterfaces()) {
            if (network.type() != QNetworkInterface::Loopback)
                QSKIP("Sends mDNS: runs only in a network namespace of its own "
                      "(tests/multicastns)");
        }
        QTest::addColumn<QStringList>("announced");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("a Gen3 meter with a password, a Gen2 plug, names compressed")
                << QStringList{ u"meter"_s, u"plug"_s } << QStringList{ u"plug"_s, u"meter"_s };
        QTest::newRow("a web server that is no device")
                << QStringList{ u"router"_s, u"plug"_s } << QStringList{ u"plug"_s };
        QTest::newRow("a device in an answer with a compression loop")
                << QStringList{ u"looping"_s, u"plug"_s } << QStringList{ u"plug"_s };
        QTest::newRow("a device silent at /shelly")
                << QStringList{ u"silent"_s, u"plug"_s } << QStringList{ u"plug"_s };
        QTest::newRow("nothing found") << QStringList() << QStringList();
    }
    void findDevices()
    {
        QFETCH(QStringList, announced);
        QFETCH(QStringList, listed);
        FakeDevice meter, plug, router, silent, looping;
        meter.identity = QByteArray(
                R"({"name":null,"id":"shellypmminig3-84fce63ad204","mac":"84FCE63AD204","slot":1,"model":"S3PM-001PCEU16","gen":3,"fw_id":"20240819-074343/1.4.2-gc2639da","ver":"1.4.2","app":"MiniPMG3","auth_en":true,"auth_domain":"shellypmminig3-84fce63ad204"})");
        plug.identity = QByteArray(
                R"({"name":null,"id":"shellyplusplugs-b0b21c10a2b8","mac":"B0B21C10A2B8","slot":0,"model":"SNPL-00112EU","gen":2,"fw_id":"20231107-164738/1.0.8-g8c7bb8d","ver":"1.0.8","app":"PlusPlugS","auth_en":false,"auth_domain":null})");
        looping.identity = meter.identity;
        router.identity = "<html><body>Router</body></html>";
        silent.replies.insert("/shelly", {}); // nothing at all
        const QByteArray meterName = "shellypmminig3-84fce63ad204";
        // At 42 the instance name, at 90 the host name, each a label and a pointer.
        QByteArray meterAnswer = header(3, 1)
                + record(dnsName("_shelly._tcp.local"), PTR, label(meterName) + pointer(12))
                + record(pointer(42), SRV,
                         be16(0) + be16(0) + be16(meter.serverPort()) + label(meterName)
                                 + pointer(25))
                + record(pointer(42), TXT,
                         "\x05gen=3\x0c"
                         "app=MiniPMG3")
                + record(pointer(90), A, QByteArray::fromHex("7f000001"));
        QByteArray loopingAnswer = announce("_shelly._tcp.local", "loop", looping.serverPort(), 1);
        loopingAnswer += record(pointer(loopingAnswer.size()), A, QByteArray::fromHex("7f000002"));
        const QHash<QString, QByteArray> answers{
            { u"meter"_s, meterAnswer },
            { u"plug"_s,
              announce("_http._tcp.local", "shellyplusplugs-b0b21c10a2b8", plug.serverPort()) },
            { u"router"_s, announce("_http._tcp.local", "router", router.serverPort()) },
            { u"silent"_s, announce("_shelly._tcp.local", "silent", silent.serverPort()) },
            { u"looping"_s, loopingAnswer },
        };
        const QHash<QString, QString> rows{
            { u"meter"_s,
              u"shellypmminig3-84fce63ad204 | MiniPMG3 (S3PM-001PCEU16) | 3 | %1 | Yes"_s.arg(
                      meter.address()) },
            { u"plug"_s,
              u"shellyplusplugs-b0b21c10a2b8 | PlusPlugS (SNPL-00112EU) | 2 | %1 | No"_s.arg(
                      plug.address()) },
        };
        QUdpSocket responder;
        QVERIFY(responder.bind(QHostAddress::AnyIPv4, 5353, QUdpSocket::ShareAddress));
        // The loopback by its kind: Wine names it otherwise.
        QNetworkInterface loopback;
        for (const QNetworkInterface &network : QNetworkInterface::allInterfaces())
            loopback = network.type() == QNetworkInterface::Loopback ? network : loopback;
        QVERIFY(responder.joinMulticastGroup(QHostAddress(u"224.0.0.251"_s), loopback));
        int queries = 0;
        connect(&responder, &QUdpSocket::readyRead, this, [&] {
            const QNetworkDatagram query = responder.receiveDatagram();
            for (const char *service : { "_shelly._tcp.local", "_http._tcp.local" }) {
                if (!query.data().contains(dnsName(service) + be16(PTR) + be16(1))
                    || query.senderPort() == 5353)
                    return;
            }
            ++queries;
            for (const QString &key : announced)
                responder.writeDatagram(answers[key], query.senderAddress(), query.senderPort());
        });

        open(QString());
        auto *find = control<QPushButton>("cmdFind");
        QTest::mouseClick(find, Qt::LeftButton);
        QVERIFY(!find->isEnabled());
        QCOMPARE(text("lblFindStatus"), u"Looking for devices…"_s);
        QTRY_VERIFY(find->isEnabled());
        QVERIFY(queries > 0);
        auto *list = control<QTreeWidget>("lstDevices");
        QStringList shown, expected;
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < list->columnCount(); ++column)
                cells.append(list->topLevelItem(row)->text(column));
            shown.append(cells.join(u" | "_s));
        }
        for (const QString &key : listed)
            expected.append(rows[key]);
        QCOMPARE(shown, expected);
        if (listed.isEmpty()) {
            QCOMPARE(text("lblFindStatus"),
                     u"No device found on this network. Type its address instead."_s);
            return;
        }
        const qsizetype asked = plug.targets.size();
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(text("txtIP"), plug.address());
        QTRY_VERIFY(plug.targets.size() > asked);
    }

    // A state file and a days file held for a moment by another program are not taken for corrupt
    // ones: they are loaded again at each reading, nothing is saved over them, and counting goes on
    // from them once they can be read.
    void stateHeldByAnotherProgram()
    {
        const QByteArray saved = "2024-06-01\r\n1000\r\n1\r\n7,5\r\n";
        const QByteArray days = "date,energy_wh\n2024-05-31,2500\n";
        const QString daysFile = u"palvorin_days.csv"_s;
        QVERIFY(write(m_state, saved) && write(daysFile, days));
        FakeDevice device;
        device.reply = FakeDevice::reading("1002");
        {
            for (const QString &file : { m_state, daysFile })
                holdFile(file, true);
            const auto release = qScopeGuard([&] {
                for (const QString &file : { m_state, daysFile })
                    holdFile(file, false);
            });
            open(device.address());
            // Whole in the tooltip, with the system's reason.
            const auto shows = [this](const QString &pattern) {
                return QRegularExpression(pattern)
                        .match(control("lblStatus")->toolTip().section(u'\n', 0, 0))
                        .hasMatch();
            };
            QVERIFY(shows(u"^State file could not be read: .+\\. Days file could not be read: "
                          ".+\\. Polling every 60s\\.$"_s));
            QTRY_VERIFY(shows(u"^Last update: 2024-06-01 12:00:00 \\(state not saved: state file "
                              "could not be read: .+\\)$"_s));
        }
        // Neither kept aside nor replaced; the reading kept all the same.
        QCOMPARE(QDir().entryList({ u"*.unreadable"_s }), QStringList());
        QCOMPARE(bytes(m_state), saved);
        QVERIFY(bytes(u"palvorin_readings/2024-06.csv"_s).endsWith(",1002.000\n"));
        device.reply = FakeDevice::reading("1003");
        QTest::keyClick(control<QLineEdit>("txtIP"), Qt::Key_Return);
        QTRY_COMPARE(text("lblToday"), u"10,5 Wh"_s);
        QCOMPARE(pollCycle()->history().days(), (QList<DayRecord>{ { QDate(2024, 5, 31), 2500 } }));
        QCOMPARE(bytes(m_state),
                 "2024-06-01\r\n1003\r\n1\r\n10,5\r\n" + device.address().toLatin1() + "\r\n");
        QCOMPARE(bytes(daysFile), days);
    }

    // A state file whose name the suffix makes too long for the file system cannot be renamed.
    void keepAsideReportsFailure()
    {
        const QString path = QString(250, u'x');
        QVERIFY(write(path, Unreadable));
        QString why;
        QVERIFY(!StateFile::KeepAside(path, &why) && !why.isEmpty());
        QCOMPARE(bytes(path), Unreadable);
    }

    void unreadableStateKeptAside_data()
    {
        QTest::addColumn<QByteArray>("older"); // an earlier run's; a directory when empty
        QTest::addColumn<QString>("loaded"); // the start of the start-up line
        QTest::addColumn<QByteArray>("kept"); // kept aside after the first poll
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<QString>("stays"); // after every later status line
        const QByteArray bad = Unreadable;
        const QByteArray fresh = "2024-06-01\r\n515\r\n1\r\n0\r\nDEVICE\r\n";
        const QString kept = u"Unreadable state file kept as shelly_daily_state.txt.unreadable."_s;
        QTest::newRow("unreadable: kept aside byte for byte, and said so")
                << QByteArray("older") << kept + u" Polling every 60s."_s << bad << fresh << kept;
        QTest::newRow("not kept aside: never replaced")
                << QByteArray() << u"Unreadable state file could not be kept aside: "_s
                << QByteArray("<none>") << bad << QString();
    }
    void unreadableStateKeptAside()
    {
        QFETCH(QByteArray, older);
        QFETCH(QString, loaded);
        const QString aside = m_state + u".unreadable"_s;
        QVERIFY(older.isEmpty() ? QDir().mkdir(aside) : write(aside, older));
        QVERIFY(write(m_state, Unreadable));
        FakeDevice device;
        device.reply = FakeDevice::reading("515");
        open(device.address());
        QVERIFY2(text("lblStatus").startsWith(loaded), qPrintable(text("lblStatus")));
        QTRY_VERIFY(text("lblStatus").startsWith(u"Last update"_s));
        QFETCH(QString, stays);
        const QString whole = m_window->statusText(); // as the tray and screen readers have it
        QVERIFY2(stays.isEmpty() ? !whole.contains(u"kept as "_s) : whole.endsWith(u' ' + stays),
                 qPrintable(whole));
        QTEST(bytes(aside), "kept");
        QTEST(bytes(m_state).replace(device.address().toLatin1(), "DEVICE"), "saved");
    }

    void labelsReadAsWritten_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("heard"); // read out for power, day and status
        QTest::newRow("a reason phrase with markup shows literally")
                << QByteArray("HTTP/1.1 500 <b>x</b>\r\nContent-Length: 0\r\n\r\n")
                << QStringList{ u"Current power: 0.0 W"_s, u"Energy today: 0,0 Wh"_s,
                                u"Status: Poll failed at 12:00:00: HTTP 500 <b>x</b>"_s };
        QTest::newRow("a figure's accessible name holds its value")
                << FakeDevice::reading("5", "230.44")
                << QStringList{ u"Current power: 230,4 W"_s, u"Energy today: 0,0 Wh"_s,
                                u"Status: Last update: 2024-06-01 12:00:00"_s };
    }
    void labelsReadAsWritten()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, heard);
        FakeDevice device;
        device.reply = reply;
        open(device.address());
        QTRY_VERIFY(!pollCycle()->isPolling());
        QStringList names;
        for (const char *label : { "lblNow", "lblToday", "lblStatus" })
            names << QAccessible::queryAccessibleInterface(control(label))->text(QAccessible::Name);
        QCOMPARE(names, heard);
        QTextDocument tip; // as the tooltip shows the status
        const QString toolTip = control("lblStatus")->toolTip();
        Qt::mightBeRichText(toolTip) ? tip.setHtml(toolTip) : tip.setPlainText(toolTip);
        // The tooltip names the device that answers as it named itself.
        QCOMPARE(u"Status: "_s + tip.toPlainText(),
                 heard.last() + u"\nDevice: PlusPlugS (shellyplusplugs-b0b21c19a7c8)"_s);
        for (const QLabel *label : m_window->findChildren<QLabel *>())
            QCOMPARE(label->textFormat(), Qt::PlainText);
    }
};

int main(int argc, char *argv[])
{
#ifdef Q_OS_WIN
    // As Notepad.exe: records the file it was given and whether it was to show its window
    // maximized.
    if (argc == 2 && QByteArray(argv[0]).toLower().endsWith("notepad.exe")) {
        STARTUPINFOW startup;
        GetStartupInfoW(&startup);
        const bool maximized =
                startup.dwFlags & STARTF_USESHOWWINDOW && startup.wShowWindow == SW_SHOWMAXIMIZED;
        const QByteArray call = argv[1] + QByteArray(maximized ? " maximized\n" : "\n");
        QFile calls(u"notepad.txt"_s);
        return calls.open(QIODevice::Append) && calls.write(call) == call.size() ? 0 : 1;
    }
#endif
    // "hammer PATH": the writer the full-disk test starves; it saves ever larger tallies until it
    // fails.
    for (qint64 i = 1; argc == 3 && qstrcmp(argv[1], "hammer") == 0; ++i) {
        QString why;
        const DailyTally tally{ u"2024-06-01"_s, 1000 + i / 8.0, true, i / 8.0 };
        if (!StateFile::SaveState(tally, QFile::decodeName(argv[2]), &why)) {
            std::puts(qPrintable(why));
            return 1;
        }
    }
#ifdef Q_OS_LINUX
    // "edit FILE": starts the text editor on FILE and prints why none could be.
    if (argc == 3 && qstrcmp(argv[1], "edit") == 0) {
        std::puts(qPrintable(OpenInTextEditor(QFile::decodeName(argv[2]))));
        return 0;
    }
#endif
    QApplication app(argc, argv);
    // Settings of the tests' own, never the user's: what was found of the fake devices.
    QTemporaryDir settings;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    TestPalvorin test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_palvorin.moc"
