#pragma once
// The end message: the result of a play or a solver run ("正 　 解",
// "不 正 解", "終　　了" or a batch error), the batch times and file, and
// the buttons 了　解 and, after a wrong answer, 再挑戦; after a person's
// correct answer 次の絵 beside 了　解, which closes it as 了　解 does and has
// the board open the next library picture.
#include <QString>
#include <QWidget>
#include <utility>

class QLabel;
class QPushButton;

namespace velin {

class frmEndMsg : public QWidget {
    Q_OBJECT
public:
    explicit frmEndMsg(QWidget* parent = nullptr);

    QLabel* lblMessage = nullptr;
    QLabel* lblComent = nullptr;
    QLabel* lblFileNo = nullptr;
    QLabel* lblTime_s = nullptr;
    QLabel* lblTime_e = nullptr;
    // A person's correct answer: the time of this play ("今回 hh:mm:ss"),
    // "自己ベスト hh:mm:ss", and "新記録！" when this play beat it.
    QLabel* lblPlayTime = nullptr;
    QLabel* lblBest = nullptr;
    QLabel* lblNewBest = nullptr;
    QPushButton* cmdEnd = nullptr;
    QPushButton* cmdRetry = nullptr;
    QPushButton* cmdNextPicture = nullptr;

    void cmdEnd_Click();
    void cmdRetry_Click();
    void cmdNextPicture_Click();
    // Back to the designed layout and texts (part of the board's reset).
    void ResetLayout();
    // Places the form in the bottom right corner of the board form.
    void PlaceOnBoard();
    // Moves the pointer onto the middle of 了　解.
    void PointToEnd();
    // What the board shows in it: the heading (the result), the comment
    // under it, 再挑戦 beside 了　解 after a wrong answer and its
    // withdrawal once the person has chosen, the name of the batch file
    // that disagreed, the batch's start and end times.
    void SetHeading(const QString& text);
    void SetComment(const QString& text);
    void OfferRetry();
    void WithdrawRetry();
    // 次の絵 shown beside 了　解; once the form has closed the board asks
    // whether it was chosen (true once, then false until chosen again).
    void OfferNextPicture();
    bool TakeNextPictureChosen() { return std::exchange(nextPictureChosen_, false); }
    void ShowBatchError(const QString& fileName);
    void ShowBatchTimes(const QString& start, const QString& end);
    // A person's correct answer: the time of this play ("今回 hh:mm:ss"),
    // the personal best ("自己ベスト hh:mm:ss") and "新記録！" when this
    // play beat it; nothing of what is empty.
    void ShowBest(const QString& play = QString(), const QString& best = QString(), bool newRecord = false);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool nextPictureChosen_ = false;
};

frmEndMsg& EndMsgForm();
void UnloadEndMsgForm();

} // namespace velin
