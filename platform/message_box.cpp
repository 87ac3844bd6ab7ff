#include "platform/message_box.h"

#include <QMessageBox>

#include "common/trace_log.h"

namespace tess {

void ShowMessage(QWidget* owner, const std::string& title, const std::string& text,
                 MessageIcon icon) {
    Trace(TraceEvent::Message, {{"title", title}, {"text", text}});
    QMessageBox box(
        icon == MessageIcon::Exclamation ? QMessageBox::Warning : QMessageBox::Information,
        QString::fromStdString(title), QString::fromStdString(text), QMessageBox::Ok, owner);
    // The player window may be top-most; a box under it could never be answered.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

}  // namespace tess
