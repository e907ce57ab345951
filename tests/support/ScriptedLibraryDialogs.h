/*
 * Stands in for the library page's dialogs in tests: each override first records its arguments in
 * public containers, then answers from a queue or a preset field. A test fills answers, typed,
 * chosen, editInfo and shift before running a command, then inspects messages, questions, inputs,
 * choosers, edits and openedFolders. Queues are consumed front first, so their entries must follow
 * the order in which the command calls the dialogs. An empty queue falls back to defaultAnswer or
 * an empty string.
 */
#pragma once

#include "catalog/LibraryCommandDialogs.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

namespace dv::test {

// The user of the library page's commands, as a test plays them: answers,
// typed texts and chosen folders come from queues (then the defaults), and
// everything shown or asked is recorded with its arguments.
class TScriptedLibraryDialogs : public TLibraryCommandDialogs {
public:
    struct TShown {
        QString caption;
        QString text;
        TIcon icon = TIcon::Information;
    };
    // Records one folder or library chooser call; library tells which of the two it was.
    struct TChooser {
        QString caption;
        QString prompt;
        QString hidden;
        QString refused;
        QString start;
        bool library = false;
    };

    std::vector<TShown> messages;
    std::vector<TShown> questions;
    // Grows in step with inputStarts, so entry i of each belongs to the same InputText call.
    std::vector<TShown> inputs; // caption and prompt
    QStringList inputStarts;
    std::vector<TChooser> choosers;
    std::deque<TAnswer> answers;
    TAnswer defaultAnswer = TAnswer::Yes;
    std::deque<QString> typed;
    // Shared by ChooseFolder and ChooseLibrary, so their calls draw from one queue in order.
    std::deque<QString> chosen;
    // Fills the property dialog; returns false to cancel it.
    std::function<bool(TLibraryInfoEdit&)> editInfo;
    // Each entry is copied before editInfo runs, so it holds what the command offered, not what
    // the test filled in.
    std::vector<TLibraryInfoEdit> edits;
    QStringList openedFolders;
    bool shift = false;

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
    QString InputText(const QString& caption, const QString& prompt, const QString& start) override
    {
        inputs.push_back({caption, prompt});
        inputStarts << start;
        return next(typed);
    }
    QString ChooseFolder(const QString& caption, const QString& prompt, const QString& hidden, const QString& refused,
                         const QString& start) override
    {
        choosers.push_back({caption, prompt, hidden, refused, start, false});
        return next(chosen);
    }
    QString ChooseLibrary(const QString& caption, const QString& prompt, const QString& hidden,
                          const QString& refused, const QString& start) override
    {
        choosers.push_back({caption, prompt, hidden, refused, start, true});
        return next(chosen);
    }
    bool EditLibraryInfo(TLibraryInfoEdit& edit) override
    {
        edits.push_back(edit);
        // Without an editInfo callback the dialog counts as cancelled.
        return editInfo ? editInfo(edit) : false;
    }
    void OpenFolder(const QString& path) override { openedFolders << path; }
    bool ShiftHeld() override { return shift; }

private:
    // Pops and returns the front value, or an empty QString once the queue runs out.
    static QString next(std::deque<QString>& queue)
    {
        if (queue.empty())
            return {};
        QString value = queue.front();
        queue.pop_front();
        return value;
    }
};

} // namespace dv::test
