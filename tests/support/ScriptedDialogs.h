#pragma once

#include "app/shell/MainFormDialogs.h"

#include <deque>
#include <vector>

namespace dv::test {

// The user, as a test plays them: answers come from a queue (then the
// default), file dialogs return the names set beforehand, and everything
// shown or heard is recorded.
class TScriptedDialogs : public TMainFormDialogs {
public:
    struct TShown {
        QString caption;
        QString text;
        TIcon icon = TIcon::Information;
    };

    std::vector<TShown> messages;
    std::vector<TShown> questions;
    std::vector<TShown> outputs;
    std::deque<TAnswer> answers;
    TAnswer defaultAnswer = TAnswer::Yes;
    QString openName;
    QStringList openNames; // several files chosen at once
    QString saveName;
    QString folderName;
    int saveFilter = -1; // -1: keep the filter the window preselected
    int offeredFilter = -1;
    QString saveCaption;
    QStringList filters;
    int beeps = 0;
    QStringList sounds;
    QStringList progressCaptions;
    QStringList progressInfos; // the info line each progress window starts with
    QList<int> progressTotals; // each window's total, and each total set later
    QList<int> progressSteps; // every step reported, over all progress windows
    QStringList progressTexts; // caption and info line, whenever they change
    int cancelAtStep = -1;     // the user cancels when this many steps are done

    void Message(const QString& caption, const QString& text, TIcon icon) override
    {
        messages.push_back({caption, text, icon});
    }
    TAnswer Ask(const QString& caption, const QString& text, bool) override
    {
        questions.push_back({caption, text});
        if (answers.empty())
            return defaultAnswer;
        const TAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    QString OpenFileName(const QString&, const QString&, const QStringList& offered) override
    {
        filters = offered;
        return openName;
    }
    QStringList OpenFileNames(const QString&, const QString&, const QStringList& offered) override
    {
        filters = offered;
        return openNames;
    }
    QString SaveFileName(const QString& caption, const QString&, const QStringList& offered,
                         int& filter) override
    {
        saveCaption = caption;
        filters = offered;
        offeredFilter = filter;
        if (saveFilter >= 0)
            filter = saveFilter;
        return saveName;
    }
    QString FolderName(const QString&, const QString&) override { return folderName; }
    void ShowOutput(const QString& caption, const QString& text) override { outputs.push_back({caption, text}); }
    void Beep() override { ++beeps; }
    void PlaySound(const QString& path) override { sounds << path; }

    class TScriptedProgress : public TProgress {
    public:
        explicit TScriptedProgress(TScriptedDialogs& owner) : m_owner(owner) {}
        bool Step(int done) override
        {
            m_owner.progressSteps << done;
            return m_owner.cancelAtStep < 0 || done < m_owner.cancelAtStep;
        }
        void SetTotal(int total) override { m_owner.progressTotals << total; }
        void SetTexts(const QString& caption, const QString& text) override
        {
            m_owner.progressTexts << caption + u'|' + text;
        }

    private:
        TScriptedDialogs& m_owner;
    };
    std::unique_ptr<TProgress> StartProgress(const QString& caption, const QString& text, int total) override
    {
        progressCaptions << caption;
        progressInfos << text;
        progressTotals << total;
        return std::make_unique<TScriptedProgress>(*this);
    }
};

} // namespace dv::test
