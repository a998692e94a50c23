#pragma once
// The worker thread of one compile: runs TIsoComp::Execute. It is made
// without being started; starting and stopping belong to the progress dialog.
#include <QThread>

namespace GCComp {

class TIsoComp;
class TCompileObserver;

class TIsoCompThread : public QThread {
    Q_OBJECT
public:
    TIsoCompThread(TIsoComp& compile, TCompileObserver* observer, QObject* parent = nullptr);
    ~TIsoCompThread() override;

    // Asks the compile to stop at its next statement; returns at once.
    void Terminate();

protected:
    void run() override;

private:
    TIsoComp& FCompile;
    TCompileObserver* FObserver;
};

} // namespace GCComp
