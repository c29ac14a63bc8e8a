/*
 * Answers the game's social calls from the settings and a share sheet. ShareLink opens the sheet
 * and parks the caller's callback in pending_; a sheet button or a script command then reaches
 * AnswerShare, which closes the sheet and runs that callback. Login, initialisation and graph
 * requests are answered before the call returns, and signedIn_ decides whether account data is
 * given out.
 */
#include "game/sdk/social/LocalSocialNetwork.h"

#include "engine/Engine.h"
#include "engine/automation/RunRecorder.h"
#include "engine/automation/ScriptCommands.h"
#include "engine/core/Log.h"
#include "engine/time/Scheduler.h"
#include "engine/ui/Label.h"

namespace game {

LocalSocialNetwork::LocalSocialNetwork(engine::Engine& engine) : engine_(engine) {}

const SocialSettings& LocalSocialNetwork::settings() const {
    return GameSettings::Of(engine_).social;
}

void LocalSocialNetwork::RegisterCommands(engine::Engine& engine) {
    auto& commands = engine.Scripting();
    auto answer = [](bool post) {
        return [post](engine::Engine& e, std::string_view) {
            // Noted before it is tried, so a command that finds no sheet open is recorded too.
            engine::RunRecorder::NoteCommand(e, post ? "share ok" : "share cancel");
            if (!e.Service<LocalSocialNetwork>().AnswerShare(post)) {
                engine::Log::Warning(std::string(post ? "share ok" : "share cancel") + ": no share sheet open");
            }
        };
    };
    commands.Register("share ok", engine::ScriptCommands::NoArguments(), answer(true));
    commands.Register("share cancel", engine::ScriptCommands::NoArguments(), answer(false));
}

// `onDone` runs inside this call, so whatever it uses must be ready before Init is called.
void LocalSocialNetwork::Init(std::function<void()> onDone) {
    initialized_ = true;
    if (onDone) onDone();
}

void LocalSocialNetwork::LogInWithReadPermissions(const std::vector<std::string>& /*permissions*/,
                                                  std::function<void(bool)> onResult) {
    // Decided anew at each login: with an empty account id, an earlier sign-in is lost as well.
    signedIn_ = !settings().accountId.empty();
    engine::Log::Info(signedIn_ ? "social: signed in" : "social: no local account to sign in with");
    if (onResult) onResult(signedIn_);
}

void LocalSocialNetwork::ShareLink(const ShareContent& content, std::function<void(const ShareResult&)> onResult) {
    // Replacing pending_ here would leave the first caller without an answer. Refusals have
    // `cancelled` false, so only the error text tells them from a post.
    if (pending_) {
        // One sheet at a time, as the platform's own.
        if (onResult) onResult(ShareResult{false, "a share is already open"});
        return;
    }
    engine::GameObject* ui = engine_.FindObject("UINode");
    engine::GameObject* sheet = ui ? engine_.Instantiate(SHEET_TEMPLATE, ui) : nullptr;
    if (!sheet) {
        if (onResult) onResult(ShareResult{false, "the share sheet cannot open"});
        return;
    }
    if (engine::GameObject* text = sheet->Find("Card/Title")) {
        if (auto* label = text->GetComponent<engine::Label>()) label->SetText(content.title);
    }
    if (engine::GameObject* text = sheet->Find("Card/Content")) {
        if (auto* label = text->GetComponent<engine::Label>()) label->SetText(content.description);
    }
    if (engine::GameObject* text = sheet->Find("Card/Link")) {
        if (auto* label = text->GetComponent<engine::Label>()) label->SetText(content.link);
    }
    // Set only once the sheet exists, so a failed opening does not block the next share.
    pending_ = Pending{content, std::move(onResult)};
}

bool LocalSocialNetwork::AnswerShare(bool post) {
    if (!pending_) return false;
    // Taken out before reset() destroys it and run last, so the callback already sees the sheet as
    // closed and the share as counted.
    auto done = std::move(pending_->onResult);
    pending_.reset();
    CloseSheet();
    ++shares_;
    lastShare_ = post ? "posted" : "cancelled";
    if (done) done(ShareResult{!post, ""});
    return true;
}

void LocalSocialNetwork::CloseSheet() {
    // Found by name: the instance must be called "ShareSheet" under the UINode that ShareLink gave
    // it as parent.
    if (engine::GameObject* sheet = engine_.FindObject("UINode/ShareSheet")) engine_.Destroy(*sheet);
}

void LocalSocialNetwork::GraphRequest(const std::string& path,
                                      std::function<void(const std::map<std::string, std::string>&)> onResult) {
    std::map<std::string, std::string> result;
    if (path == "/me" && signedIn_) {
        result["id"] = settings().accountId;
        result["name"] = settings().accountName;
    }
    // Another path, or nobody signed in, still gets an answer: an empty map.
    if (onResult) onResult(result);
}

nlohmann::json LocalSocialNetwork::ShareJson() const {
    // "answered" counts cancelled shares too.
    return {{"sheetOpen", SheetOpen()}, {"last", lastShare_}, {"answered", shares_}};
}

nlohmann::json LocalSocialNetwork::AccountJson() const {
    if (!signedIn_) return nullptr;
    return {{"id", settings().accountId}, {"name", settings().accountName}};
}

void ShareSheetView::Awake() {
    Expose("ClickPost", [this] { ClickPost(); });
    Expose("ClickCancel", [this] { ClickCancel(); });
}

// The result is ignored: a click after the share was answered changes nothing.
void ShareSheetView::ClickPost() {
    engine().Service<LocalSocialNetwork>().AnswerShare(true);
}

void ShareSheetView::ClickCancel() {
    engine().Service<LocalSocialNetwork>().AnswerShare(false);
}

}  // namespace game
