#include "error_box.h"

#include "model/messages.h"

#include <QApplication>
#include <QMessageBox>

namespace velorith::qt {

namespace {

void ShowMessageBox(const ErrorBox &box)
{
    // Parented to whatever window is in front, so the box opens over it; the
    // modality keeps every other window of the program disabled meanwhile.
    QWidget *owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    QMessageBox message(QMessageBox::Critical, box.caption, box.text, QMessageBox::Ok, owner);
    message.setTextFormat(Qt::PlainText);
    message.setWindowModality(Qt::ApplicationModal);
    message.exec();
}

ErrorPresenter &CurrentPresenter()
{
    static ErrorPresenter presenter = ShowMessageBox;
    return presenter;
}

} // namespace

QString ErrorBoxText(const QString &message)
{
    return QString::fromStdString(velorith::ErrorBoxText(message.toStdString()));
}

void ShowErrorBox(const QString &caption, const QString &message)
{
    ShowErrorBoxText(caption, ErrorBoxText(message));
}

void ShowErrorBoxText(const QString &caption, const QString &text)
{
    CurrentPresenter()(ErrorBox{caption, text});
}

ErrorPresenter SetErrorPresenter(ErrorPresenter presenter)
{
    ErrorPresenter previous = CurrentPresenter();
    CurrentPresenter() = presenter ? std::move(presenter) : ErrorPresenter(ShowMessageBox);
    return previous;
}

} // namespace velorith::qt
