#include "shell/EditForm.h"

#include "drawing/DrawForm.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <fstream>
#include <sstream>

TEditForm::TEditForm(bool, int untitledNumber, TDrawForm* linkedDrawing, QWidget* owner)
    : QWidget(owner), LinkedDrawing(linkedDrawing), Text_(new QPlainTextEdit(this))
{
    setProperty("Tag", kTag);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Text_);
    Text_->setReadOnly(true);
    Text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text_->setFont(QFont("Monospace"));
    if (untitledNumber > 0) FileName_ = "Program" + std::to_string(untitledNumber) + ".gcd";
    UpdateCaption();
}

TEditForm::~TEditForm() = default;

bool TEditForm::OpenFile(const std::string& fileName, bool quiet)
{
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        if (!quiet)
            platform::ShowMessage(platform::LoadStr(920), platform::LoadStr(200),
                                  platform::MB_OK | platform::MB_ICONERROR, this);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    QStringList lines;
    for (const auto& line : platform::SplitLines(text.str())) lines << QString::fromStdString(line);
    Text_->setPlainText(lines.join('\n'));
    FileName_ = fileName;
    UpdateCaption();
    return true;
}

void TEditForm::UpdateCaption() { setWindowTitle(QString::fromStdString(platform::LoadStr(216) + FileName_)); }
