// The form service in this process, over either store, with a clock the test moves: for what
// depends on the server's time, such as the period a board is in.
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "DeviceKeys.h"
#include "FormService.h"
#include "LeaderboardClient.h"
#include "RequestSigning.h"
#include "ServerFixture.h"
#include "boards/BoardCatalog.h"
#include "store/PostgresStore.h"
#include "store/SqliteStore.h"

namespace server_test {

class InProcessService {
public:
    InProcessService(Backend backend, const TempDir& dir, const std::string& boardsText, std::int64_t nowMs)
        : now_(nowMs) {
        if (backend == Backend::Sqlite) {
            store_ = std::make_unique<server::SqliteStore>(dir.Path() / "in-process.sqlite");
        } else {
            store_ = std::make_unique<server::PostgresStore>(SharedPostgres().CreateDatabase(), "", 2);
        }
        std::string error;
        auto boards = server::BoardCatalog::Parse(boardsText, error);
        if (!boards) throw std::invalid_argument(error);
        boards_ = std::make_unique<server::BoardCatalog>(std::move(*boards));
        server::SigningSettings settings;
        settings.salt = SALT;
        settings.clock = [this] { return now_.load(); };
        signing_ = std::make_unique<server::RequestSigning>(settings);
        devices_ = std::make_unique<server::DeviceKeys>(*store_, false);
        forms_ = std::make_unique<server::FormService>(*store_, *signing_, *devices_, *boards_,
                                                       [this] { return now_.load(); });
    }

    void SetNow(std::int64_t ms) { now_ = ms; }
    server::Store& Store() { return *store_; }

    // A request signed at the service's clock; the clock moves on a millisecond, so no two
    // requests share a signature.
    Reply Form(const std::string& method, const Fields& fields, const std::string& auth) {
        std::int64_t at = now_.fetch_add(1);
        server::Answer answer = forms_->Handle(
            "harrowend", method, FormBody(SignedFields("harrowend", method, fields, auth, Record(auth), at)));
        Reply reply{answer.status, json::parse(answer.body, nullptr, false)};
        return reply;
    }

    Reply Upload(const std::string& auth, int level, int value) {
        return Form("post",
                    {{"levels", std::to_string(level)},
                     {"userInfo", Record(auth)},
                     {"keyInt1", std::to_string(value)},
                     {"keyIntType1", "1"}},
                    auth);
    }

    Reply Get(const std::string& auth, int level, Fields extra = {}) {
        Fields fields{{"levels", std::to_string(level)}, {"count", "100"}, {"keyIntType1", "1"}};
        fields.insert(fields.end(), extra.begin(), extra.end());
        return Form("get", fields, auth);
    }

private:
    std::atomic<std::int64_t> now_;
    std::unique_ptr<server::Store> store_;
    std::unique_ptr<server::BoardCatalog> boards_;
    std::unique_ptr<server::RequestSigning> signing_;
    std::unique_ptr<server::DeviceKeys> devices_;
    std::unique_ptr<server::FormService> forms_;
};

}  // namespace server_test
