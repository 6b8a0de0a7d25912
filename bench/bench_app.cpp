// How long the main window takes to come up (the instruction page
// included) next to a bare window holding one QTextBrowser showing the
// same page, and how long the switch to a number text takes.
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
// Uses the real page and texts when they are beside the built programs,
// else stand-ins of a similar size.

#include "qt/app/content_panel.h"
#include "qt/app/main_window.h"
#include "qt/platform/application.h"
#include "qt/platform/error_box.h"
#include "qt/platform/path_text.h"
#include "text/cp1251.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextEdit>
#include <QUrl>
#include <benchmark/benchmark.h>

#include <memory>

using velorith::qt::MainWindow;

namespace {

QTemporaryDir *g_data = nullptr;
QString g_page;

void Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QByteArray ReadOr(const QString &path, const QByteArray &fallback)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : fallback;
}

// A program folder with the page and gs1 … gs11.
void MakeData()
{
    g_data = new QTemporaryDir;
    const QString root = g_data->path();
    QDir(root).mkpath(QStringLiteral("new_goroskop"));
    QDir(root).mkpath(QStringLiteral("gstxt"));
    const QString built = QStringLiteral(VELORITH_BIN_DIR);

    QByteArray page = "<html><head><meta charset=\"utf-8\"></head><body><h1>Как узнать число имени</h1>";
    for (int i = 0; i < 12; ++i)
        page += "<p>Введите имя и фамилию русскими буквами и нажмите <b>«Рассчитать»</b>. Каждая буква "
                "стоит от 1 до 11; сумма сводится сложением цифр, пока не станет 11 или меньше.</p>";
    page += "</body></html>";
    g_page = root + QStringLiteral("/new_goroskop/instruct.html");
    Write(g_page, ReadOr(built + QStringLiteral("/new_goroskop/instruct.html"), page));

    std::u32string text;
    // About eighty short lines, like the texts themselves.
    for (int line = 0; line < 80; ++line)
        text += line % 2 ? U"Люди этого числа щедры и открыты.\r\n" : U"Их день — воскресенье, металл — золото.\r\n";
    const QByteArray standIn = QByteArray::fromStdString(velorith::EncodeCp1251(text));
    for (int n = 1; n <= 11; ++n) {
        const QString name = QStringLiteral("/gstxt/gs%1").arg(n);
        Write(root + name, ReadOr(built + name, standIn));
    }
    velorith::qt::SetProgramFolder(velorith::qt::QStringToPath(root));
}

void BM_BareBrowserWindow(benchmark::State &state)
{
    for (auto _ : state) {
        QWidget window;
        window.resize(609, 505);
        auto *browser = new QTextBrowser(&window);
        browser->setGeometry(0, 48, 609, 457);
        browser->setSource(QUrl::fromLocalFile(g_page));
        window.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(browser->document());
    }
}
BENCHMARK(BM_BareBrowserWindow)->Unit(benchmark::kMillisecond);

void BM_MainWindow(benchmark::State &state)
{
    for (auto _ : state) {
        MainWindow window;
        window.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.findChild<QTextBrowser *>(QStringLiteral("instructionView"))->document());
    }
}
BENCHMARK(BM_MainWindow)->Unit(benchmark::kMillisecond);

// ShowNumberText alone, and with the repaint that follows it.
void BM_TextSwitch(benchmark::State &state)
{
    const bool paint = state.range(0) != 0;
    MainWindow window;
    window.show();
    QCoreApplication::processEvents();
    auto *view = window.findChild<QTextEdit *>(QStringLiteral("numberTextView"));
    int number = 10;
    for (auto _ : state) {
        window.ShowNumberText(number);
        if (paint)
            view->viewport()->repaint();
        number = number == 10 ? 11 : 10;
    }
}
BENCHMARK(BM_TextSwitch)->Arg(0)->Arg(1)->ArgName("repaint")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    velorith::qt::Application application(argc, argv);
    // A failure would otherwise wait for a click on its box.
    velorith::qt::SetErrorPresenter([](const velorith::qt::ErrorBox &box) { qFatal("%s", qPrintable(box.text)); });
    MakeData();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_data;
    return 0;
}
