#pragma once
// The modal progress dialog under which a compile runs in the workbench. It
// starts the compile's worker thread when it is created, shows the phase, the
// line and the percentage done, and lets Cancel stop the compile; when the
// compile has ended OK takes the place of Cancel and closes the dialog.
#include <QDialog>

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace GCComp {

class TCompilePresenter;
class TIsoComp;
class TIsoCompThread;

class TGcCompDlg : public QDialog {
    Q_OBJECT
public:
    // With a compile the dialog runs it; without one it reports at once that
    // the outputs of sourceName are current.
    TGcCompDlg(QWidget* owner, TIsoComp* compile, const QString& sourceName);
    ~TGcCompDlg() override;

    QLabel* LineLabel;
    QLabel* TotalLinesLabel;
    QLabel* CompletedLabel;
    QLabel* StatusLabel;
    QLabel* InputLabel;
    QProgressBar* ProgressBar;
    QPushButton* OkButton;
    QPushButton* CancelButton;

    bool Running() const;

public slots:
    void FormCreate();
    void CancelButtonClick();
    void OkButtonClick();

    // The compile's reports, carried out on the dialog's thread.
    void SetStatus(const QString& text);
    void SetTotalLines(quint32 lines);
    void SetProgress(quint32 line, int percent);
    // Where the error that stopped the compile stands.
    void SetErrorPlace(const QString& file, quint32 line);
    void SetFinished();

protected:
    void reject() override;

private:
    class Observer;
    TIsoComp* FCompile;
    QString FSourceName;
    std::unique_ptr<Observer> FObserver;
    std::unique_ptr<TIsoCompThread> FThread;
};

// Shows every compile under a progress dialog owned by owner.
std::unique_ptr<TCompilePresenter> MakeDialogPresenter(QWidget* owner);

} // namespace GCComp
