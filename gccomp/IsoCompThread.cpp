#include "gccomp/IsoCompThread.h"

#include "gccomp/IsoComp.h"

namespace GCComp {

TIsoCompThread::TIsoCompThread(TIsoComp& compile, TCompileObserver* observer, QObject* parent)
    : QThread(parent), FCompile(compile), FObserver(observer)
{
}

TIsoCompThread::~TIsoCompThread()
{
    // Freeing a running thread first stops it and waits for its end.
    Terminate();
    wait();
}

void TIsoCompThread::Terminate() { FCompile.Terminate(); }

void TIsoCompThread::run()
{
    TCompileObserver* before = FCompile.Observer();
    FCompile.SetObserver(FObserver);
    FCompile.Execute();
    FCompile.SetObserver(before);
}

} // namespace GCComp
