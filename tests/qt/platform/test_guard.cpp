// The error box and the guard every handler runs through: what the box says,
// that failures never end the program, and how the real box looks.

#include "qt/platform/application.h"
#include "qt/platform/error_box.h"
#include "qt/platform/guard.h"
#include "model/messages.h"
#include "qt/window_fixture.h"
#include "qt/window_test_main.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <new>
#include <stdexcept>

using namespace velorith;
using namespace velorith::qt;
using namespace Qt::Literals::StringLiterals;

namespace {

// Raises deliberate failures and checks what the user is shown and that the program carries on
// afterwards. Test rows name a Failure, and Raise turns it into a thrown object inside a handler
// connected with ConnectGuarded or a body given to RunGuarded. ThrowingObject covers the remaining
// route, where an event handler throws with only the application object to catch it. Tests that
// expect a box create a ShownBoxes before the failure and read captions and texts from it;
// realMessageBox does without one, so a real modal box opens and a timer has to close it.
enum class Failure { None, Runtime, RuntimeWithStop, Load, OutOfMemory, NotAnException };

// Never returns: the None case leaves the switch and meets the logic_error at the end, so callers
// that may hold None must test for it first.
[[noreturn]] void Raise(Failure failure)
{
    switch (failure) {
    case Failure::Runtime:
        throw std::runtime_error("Что-то пошло не так");
    case Failure::RuntimeWithStop:
        throw std::runtime_error("Готово.");
    case Failure::Load:
        throw ProgramError("Failed to Load Stream");
    case Failure::OutOfMemory:
        throw std::bad_alloc();
    case Failure::NotAnException:
        // An int has no what() and does not derive from std::exception, so only a catch-all can
        // stop it, and the box must fall back on a fixed text.
        throw 42;
    case Failure::None:
        break;
    }
    throw std::logic_error("no failure asked for");
}

// Throws from its own event handler: what the application object's last
// line of defence is there for.
class ThrowingObject : public QObject {
public:
    // QEvent::User is 1000, the first number Qt leaves to applications, so 1007 cannot clash with
    // one of Qt's own events.
    static QEvent::Type Kind() { return static_cast<QEvent::Type>(QEvent::User + 7); }
    bool event(QEvent *event) override
    {
        if (event->type() == Kind()) {
            // Counted before the throw, so a test can tell that the event arrived although the
            // handler never finished.
            ++received;
            throw std::runtime_error("Сбой в обработчике");
        }
        return QObject::event(event);
    }
    int received = 0;
};

} // namespace

// Lets a test data column carry a Failure inside a QVariant. The macro specializes a Qt template,
// so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Failure)

class TestGuard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows pin one boundary on the last UTF-16 unit: 0x2E and below leave the message alone,
    // 0x2F and above get a full stop. Empty text has no last unit and stays empty.
    void fullStopRule_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty stays empty") << u""_s << u""_s;
        QTest::newRow("letter: stop added") << u"Файл не найден"_s << u"Файл не найден."_s;
        QTest::newRow("Latin letter") << u"No such file or directory"_s << u"No such file or directory."_s;
        QTest::newRow("digit") << u"Код 5"_s << u"Код 5."_s;
        QTest::newRow("slash 0x2F") << u"a/"_s << u"a/."_s;
        // The rule goes by character code, not by punctuation: 0x3F lies above 0x2E, so even a
        // question mark is followed by a stop.
        QTest::newRow("question mark 0x3F") << u"Как?"_s << u"Как?."_s;
        QTest::newRow("colon 0x3A") << u"Ошибка:"_s << u"Ошибка:."_s;
        QTest::newRow("ё") << u"Всё"_s << u"Всё."_s;
        QTest::newRow("ellipsis U+2026") << u"Ждите…"_s << u"Ждите…."_s;
        // The emoji ends in the low surrogate 0xDE00, which is above 0x2E, so the stop is added
        // after the whole pair.
        QTest::newRow("emoji, a surrogate pair") << u"Ой 😀"_s << u"Ой 😀."_s;
        QTest::newRow("full stop 0x2E") << u"Готово."_s << u"Готово."_s;
        QTest::newRow("hyphen 0x2D") << u"a-"_s << u"a-"_s;
        QTest::newRow("comma 0x2C") << u"a,"_s << u"a,"_s;
        QTest::newRow("closing parenthesis 0x29") << u"(см. выше)"_s << u"(см. выше)"_s;
        QTest::newRow("quote 0x22") << u"Cannot open \"x\""_s << u"Cannot open \"x\""_s;
        QTest::newRow("apostrophe 0x27") << u"it's'"_s << u"it's'"_s;
        QTest::newRow("exclamation 0x21") << u"Стоп!"_s << u"Стоп!"_s;
        QTest::newRow("blank 0x20") << u"Ошибка "_s << u"Ошибка "_s;
        QTest::newRow("line break 0x0A") << u"Ошибка\n"_s << u"Ошибка\n"_s;
        QTest::newRow("only a full stop") << u"."_s << u"."_s;
    }

    void fullStopRule()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(ErrorBoxText(message), shown);
        // Must exist before ShowErrorBox is called, so that the box is recorded and does not wait
        // for a click.
        ShownBoxes boxes;
        ShowErrorBox(u"Velorith 1.0"_s, message);
        QCOMPARE(boxes.Texts(), QStringList{shown});
    }

    void handlerFailure_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("message gets its full stop") << Failure::Runtime << QStringList{u"Что-то пошло не так."_s};
        QTest::newRow("message with its own stop") << Failure::RuntimeWithStop << QStringList{u"Готово."_s};
        QTest::newRow("load error") << Failure::Load << QStringList{u"Failed to Load Stream."_s};
        // The text is the library's own what() string for bad_alloc with the stop added, so this
        // row depends on the standard library in use.
        QTest::newRow("out of memory") << Failure::OutOfMemory << QStringList{u"std::bad_alloc."_s};
        QTest::newRow("not an exception class") << Failure::NotAnException << QStringList{u"Неизвестная ошибка."_s};
    }

    void handlerFailure()
    {
        QFETCH(Failure, failure);
        QFETCH(QStringList, shown);
        ShownBoxes boxes;
        QWidget window;
        auto *failing = new QPushButton(u"Сбой"_s, &window);
        auto *working = new QPushButton(u"Работа"_s, &window);
        // Both buttons start at the window's top left corner; moving this one down keeps it from
        // covering the failing one.
        working->move(0, 40);
        int reached = 0;
        int worked = 0;
        ConnectGuarded(failing, &QPushButton::clicked, &window, [&] {
            ++reached; // state reached before the failure stays
            Raise(failure);
        });
        ConnectGuarded(working, &QPushButton::clicked, &window, [&] { ++worked; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QTest::mouseClick(failing, Qt::LeftButton);
        QCOMPARE(boxes.Texts(), shown);
        // The test passes no caption to ConnectGuarded, so this one is supplied by the guard.
        for (const auto &box : boxes.Boxes())
            QCOMPARE(box.caption, u"Velorith 1.0"_s);
        QCOMPARE(reached, 1);

        // The program goes on: both buttons still answer.
        QTest::mouseClick(working, Qt::LeftButton);
        // A second failure shows that the connection survived the first: reached goes from 1 to 2,
        // and one expected text becomes two recorded boxes.
        QTest::mouseClick(failing, Qt::LeftButton);
        QCOMPARE(worked, 1);
        QCOMPARE(reached, 2);
        QCOMPARE(boxes.Texts().size(), shown.size() * 2);
        // A handler that threw must not leave its button stuck in the pressed state.
        QVERIFY(!failing->isDown());
    }

    void handlerGetsTheSignalsArguments()
    {
        ShownBoxes boxes;
        QLineEdit field;
        QStringList seen;
        ConnectGuarded(&field, &QLineEdit::textChanged, &field, [&](const QString &text) {
            // Recorded before the throw, so the list holds the failing call too. The third entry
            // proves that the signal still arrives after the failure on the second.
            seen << text;
            if (text == u"аб"_s)
                throw std::runtime_error("Два");
        });
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        TypeText(&field, u"абв"_s);
        QCOMPARE(seen, (QStringList{u"а"_s, u"аб"_s, u"абв"_s}));
        QCOMPARE(boxes.Texts(), QStringList{u"Два."_s});
    }

    void eventFailureCaughtByApplication_data()
    {
        QTest::addColumn<bool>("posted");
        QTest::newRow("sent event") << false;
        QTest::newRow("posted event") << true;
    }

    void eventFailureCaughtByApplication()
    {
        QFETCH(bool, posted);
        ShownBoxes boxes;
        ThrowingObject object;
        if (posted) {
            // postEvent takes ownership of the event, hence new; sendPostedEvents then delivers it
            // at once, without running an event loop.
            QCoreApplication::postEvent(&object, new QEvent(ThrowingObject::Kind()));
            QCoreApplication::sendPostedEvents(&object);
        } else {
            QEvent event(ThrowingObject::Kind());
            // The handler throws before it can return a value, so the false comes from the
            // application object that caught the exception. The event lives on the stack because
            // sendEvent does not delete it.
            QVERIFY(!QCoreApplication::sendEvent(&object, &event));
        }
        QCOMPARE(object.received, 1);
        QCOMPARE(boxes.Texts(), QStringList{u"Сбой в обработчике."_s});
        // Events keep flowing afterwards.
        QCoreApplication::postEvent(&object, new QEvent(ThrowingObject::Kind()));
        // Delivery now goes through ordinary event processing, and the count of 2 shows that the
        // earlier exception did not stop it.
        QCoreApplication::processEvents();
        QCOMPARE(object.received, 2);
    }

    void runGuardedReportsAndTellsWhetherItFinished_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<bool>("finished");
        QTest::addColumn<int>("boxes");
        QTest::newRow("finishes") << Failure::None << true << 0;
        QTest::newRow("fails") << Failure::Runtime << false << 1;
    }

    void runGuardedReportsAndTellsWhetherItFinished()
    {
        QFETCH(Failure, failure);
        QFETCH(bool, finished);
        QFETCH(int, boxes);
        ShownBoxes shown;
        bool after = false;
        const bool result = RunGuarded([&] {
            // None has to skip Raise, which throws for that value as well.
            if (failure != Failure::None)
                Raise(failure);
            // Reached only when nothing was thrown, so it must agree with the result RunGuarded
            // returns.
            after = true;
        });
        QCOMPARE(result, finished);
        QCOMPARE(after, finished);
        QCOMPARE(shown.Boxes().size(), boxes);
    }

    // The real box, closed by a timer so nothing waits for a click.
    void realMessageBox()
    {
        // A second visible window, so that there is something for the modal box to block.
        QWidget other;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));

        // QPointer turns null when its object is destroyed, which lets the test check afterwards
        // that the box is gone without touching freed memory.
        QPointer<QMessageBox> seen;
        bool found = false;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString caption, text, okText;
        int buttons = 0;
        Qt::WindowModality modality = Qt::NonModal;
        bool otherBlocked = false;
        // ShowErrorBox does not return until the box is closed, so the box can only be inspected
        // from a timer that fires in its event loop.
        QTimer closer;
        closer.setInterval(10);
        connect(&closer, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // A tick may come before the box is the active modal widget; the timer repeats every
            // 10 ms, so the next one tries again.
            if (!box)
                return;
            // Stopped before the click, so no later tick handles the same box again.
            closer.stop();
            seen = box;
            found = true;
            // Everything is copied into locals here, because the box no longer exists when the
            // comparisons run.
            icon = box->icon();
            caption = box->windowTitle();
            text = box->text();
            buttons = int(box->buttons().size());
            if (QAbstractButton *ok = box->button(QMessageBox::Ok))
                okText = ok->text();
            modality = box->windowModality();
            // Qt blocks input to every other window while an application-
            // modal window is the modal window in force.
            otherBlocked = QGuiApplication::modalWindow() == box->windowHandle()
                           && box->windowHandle() != other.windowHandle();
            // Ends the box's event loop and so lets ShowErrorBox return.
            box->button(QMessageBox::Ok)->click();
        });
        // Has to start before the blocking call below.
        closer.start();
        ShowErrorBox(u"Velorith 1.0"_s, u"Сбой <b>не</b> разметка"_s);
        // Without this, a timer that never met a box would leave only default values to compare.
        QVERIFY(found);
        QVERIFY(seen.isNull()); // gone once closed
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(caption, u"Velorith 1.0"_s);
        QCOMPARE(text, u"Сбой <b>не</b> разметка."_s);
        QCOMPARE(buttons, 1);
        // Only checked for being present, since the wording of a standard button can vary with
        // style and translation.
        QVERIFY(!okText.isEmpty());
        QCOMPARE(modality, Qt::ApplicationModal);
        QVERIFY(otherBlocked);
    }
};

VELORITH_WINDOW_TEST_MAIN(TestGuard)
#include "test_guard.moc"
