#pragma once
// Collects what Qt warns of while it lives (qWarning, qCritical), so that a
// test can fail on any: a Qt warning at run time is a fault. Every message
// still goes on to the handler that was installed before.
#include <QStringList>
#include <QtGlobal>

#include <string>

namespace testsupport {

class QtWarnings {
public:
    QtWarnings() : previous_(qInstallMessageHandler(&Collect)) { current_ = this; }
    ~QtWarnings()
    {
        qInstallMessageHandler(previous_);
        current_ = nullptr;
    }
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;

    const QStringList& Texts() const { return texts_; }
    // One line per warning, for a test's failure message.
    std::string Joined() const { return texts_.join('\n').toStdString(); }

private:
    static void Collect(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (!current_) return;
        if (type == QtWarningMsg || type == QtCriticalMsg) current_->texts_ << text;
        if (current_->previous_) current_->previous_(type, context, text);
    }

    // The message handler is a plain function: it finds the collector here.
    static inline QtWarnings* current_ = nullptr;
    QtMessageHandler previous_;
    QStringList texts_;
};

} // namespace testsupport
