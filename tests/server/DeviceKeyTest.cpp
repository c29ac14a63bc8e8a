// Who may write for an auth: the device that registered it, on both stores.
#include <gtest/gtest.h>

#include <future>

#include "ServerFixture.h"

namespace server_test {
namespace {

class DeviceKeyTest : public ServerFixture {};

const Device MALLORY = OtherDevice("mallory's device");

std::string UpdateRankBody(const std::string& record) {
    return R"({"method":"UpdateRank","params":{"rankName":"stack","info":)" + record + "}}";
}

Fields UploadFields(const std::string& uId, const std::string& name, const std::string& value,
                    const std::string& type) {
    return {{"levels", "1"}, {"userInfo", Record(uId, name)}, {"keyInt1", value}, {"keyIntType1", type}};
}

// Victim's row as a get by his own device sees it.
json VictimRow(LeaderboardClient& client) {
    Reply top = client.Get("victim", {{1, 1}});
    EXPECT_EQ(top.status, 200) << top.body;
    json list = ListOf(top);
    return list.size() == 1 ? list[0] : json();
}

TEST_P(DeviceKeyTest, APostForAnotherPlayersAuthSignedWithAllTheGameShipsIsRefusedAndChangesNothing) {
    StartServer({"--accept-legacy-sign"});  // the most the server ever lets through
    ASSERT_EQ(Client().Upload("victim", {{1, 500}}, 1, {}, "Victim").status, 200);
    const json before = VictimRow(Client());
    ASSERT_EQ(before["Key_Int_1"], 500);

    const Fields attack = UploadFields("victim", "HACKED", "-2147483648", "2");
    auto post = [&](const Device& device, bool withHmac) {
        Fields fields = SignedFields("harrowend", "post", attack, "victim", Record("victim", "HACKED"), DistinctNowMs(),
                                     SALT, device);
        if (!withHmac) fields.pop_back();
        return Client().PostBody("/v1/harrowend/post", FormBody(fields));
    };
    struct Case {
        const char* what;
        std::function<Reply()> send;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"his own device key", [&] { return post(MALLORY, true); }, "auth is registered to another device"},
        {"no device key", [&] { return post(NO_DEVICE, true); }, "missing device signature"},
        {"the MD5 sign alone", [&] { return post(NO_DEVICE, false); }, "missing device signature"},
        {"the victim's key with his own signature",
         [&] {
             Fields fields = SignedFields("harrowend", "post", attack, "victim", Record("victim", "HACKED"),
                                          DistinctNowMs(), SALT, NO_DEVICE);
             fields.pop_back();
             fields.push_back({"deviceKey", NamedDeviceKey("device of victim").PublicHex()});
             fields.push_back(
                 {"deviceSign", DeviceKeyOf(MALLORY, "victim")->Sign(CanonicalText("harrowend", "post", fields))});
             fields.push_back({"hmac", HmacSha256(SALT, CanonicalText("harrowend", "post", fields))});
             return Client().PostBody("/v1/harrowend/post", FormBody(fields));
         },
         "bad device signature"},
        {"the JSON call",
         [&] {
             return Client().JsonCall(UpdateRankBody(Record("victim", "HACKED", 9999)),
                                      "application/json; charset=utf-8", true, DistinctNowMs(), MALLORY);
         },
         "auth is registered to another device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reply reply = c.send();
        EXPECT_EQ(reply.status, 401) << reply.body;
        std::string message = reply.body.contains("msg") ? reply.body["msg"].get<std::string>()
                                                         : reply.body.value("error", std::string());
        EXPECT_EQ(message, c.message);
    }
    EXPECT_EQ(VictimRow(Client()), before);
    // His gets are refused too: the board shows no one's rank to a device that cannot prove it.
    EXPECT_EQ(Client().Get("victim", {{1, 1}}, 20, "1", MALLORY).status, 401);
}

TEST_P(DeviceKeyTest, TheFirstPostRegistersItsKeyAndOnlyThatKeySignsLater) {
    // A get before any post registers nothing: any key may ask until the first post.
    EXPECT_EQ(Client().Get("newcomer", {{1, 1}}, 20, "1", MALLORY).status, 200);
    ASSERT_EQ(Client().Upload("newcomer", {{1, 10}}).status, 200);
    EXPECT_EQ(Client().Get("newcomer", {{1, 1}}, 20, "1", MALLORY).status, 401);
    EXPECT_EQ(Client().Upload("newcomer", {{1, 20}}).status, 200);
    EXPECT_EQ(ListOf(Client().Get("newcomer", {{1, 1}}))[0]["Key_Int_1"], 20);

    // The registration outlives the server, and holds on every board of the auth.
    StopServer();
    StartServer();
    EXPECT_EQ(Client().Upload("newcomer", {{1, 30}}, 1, {}, "Player_123456", MALLORY).status, 401);
    EXPECT_EQ(Client().Upload("newcomer", {{1, 30}}, 2, {}, "Player_123456", MALLORY).status, 401);
    EXPECT_EQ(Client().Upload("newcomer", {{1, 30}}, 2).status, 200);
    EXPECT_EQ(ListOf(Client().Get("newcomer", {{1, 1}}))[0]["Key_Int_1"], 20);
}

TEST_P(DeviceKeyTest, AReplayedRegistrationForATakenAuthIsRefused) {
    const std::string record = Record("taken");
    Fields mine = SignedFields("harrowend", "post", UploadFields("taken", "Player_123456", "7", "1"), "taken", record);
    ASSERT_EQ(Client().PostBody("/v1/harrowend/post", FormBody(mine)).status, 200);
    // The very request again, and the same registration made afresh by another device.
    EXPECT_EQ(Client().PostBody("/v1/harrowend/post", FormBody(mine)).status, 409);
    Fields theirs = SignedFields("harrowend", "post", UploadFields("taken", "Player_123456", "8", "1"), "taken", record,
                                 DistinctNowMs(), SALT, MALLORY);
    Reply refused = Client().PostBody("/v1/harrowend/post", FormBody(theirs));
    EXPECT_EQ(refused.status, 401);
    EXPECT_EQ(refused.body["msg"], "auth is registered to another device");
    EXPECT_EQ(ListOf(Client().Get("taken", {{1, 1}}))[0]["Key_Int_1"], 7);
}

TEST_P(DeviceKeyTest, TwoDevicesRegisteringOneAuthAtOnceLeaveExactlyOneOwner) {
    for (int round = 0; round < 5; ++round) {
        std::string auth = "race" + std::to_string(round);
        const int level = round + 1;  // a board of his own, so the top row is his
        auto first = [&](const Device& device, int value) {
            return std::async(std::launch::async, [this, auth, device, value, level] {
                LeaderboardClient client(Server().FormPort(), Server().JsonPort());
                return client.Upload(auth, {{1, value}}, level, {}, "Player_123456", device).status;
            });
        };
        auto a = first(OWN_DEVICE, 1);
        auto b = first(MALLORY, 2);
        std::multiset<int> statuses{a.get(), b.get()};
        EXPECT_EQ(statuses, (std::multiset<int>{200, 401})) << auth;
        const std::string board = std::to_string(level);
        bool ownWon = Client().Get(auth, {{1, 1}}, 20, board).status == 200;
        EXPECT_NE(ownWon, Client().Get(auth, {{1, 1}}, 20, board, MALLORY).status == 200) << auth;
        Reply top = Client().Get(auth, {{1, 1}}, 20, board, ownWon ? OWN_DEVICE : MALLORY);
        ASSERT_EQ(ListOf(top).size(), 1u) << top.body;
        EXPECT_EQ(ListOf(top)[0]["Key_Int_1"], ownWon ? 1 : 2);
    }
}

TEST_P(DeviceKeyTest, KeylessClientsAreServedOnlyWhenAskedForAndOnlyForAuthsNoKeyHolds) {
    EXPECT_EQ(Client().Upload("old", {{1, 5}}, 1, {}, "Player_123456", NO_DEVICE).status, 401);
    EXPECT_EQ(Client()
                  .JsonCall(UpdateRankBody(Record("old")), "application/json; charset=utf-8", true, DistinctNowMs(),
                            NO_DEVICE)
                  .status,
              401);

    StartServer({"--accept-legacy-sign"});
    EXPECT_EQ(Client().Upload("old", {{1, 5}}, 1, {}, "Player_123456", NO_DEVICE).status, 200);
    EXPECT_EQ(Client().Get("old", {{1, 1}}, 20, "1", NO_DEVICE).status, 200);
    EXPECT_EQ(Client()
                  .JsonCall(UpdateRankBody(Record("old")), "application/json; charset=utf-8", true, DistinctNowMs(),
                            NO_DEVICE)
                  .status,
              200);
    // His first keyed post takes the auth; from then on a key-less request is someone else's.
    ASSERT_EQ(Client().Upload("old", {{1, 6}}).status, 200);
    EXPECT_EQ(Client().Upload("old", {{1, 9}}, 1, {}, "Player_123456", NO_DEVICE).status, 401);
    EXPECT_EQ(Client().Get("old", {{1, 1}}, 20, "1", NO_DEVICE).status, 401);
    EXPECT_EQ(Client().JsonCall(UpdateRankBody(Record("old")), "application/json; charset=utf-8", false).status, 401);
    EXPECT_EQ(ListOf(Client().Get("old", {{1, 1}}))[0]["Key_Int_1"], 6);
}

INSTANTIATE_TEST_SUITE_P(Stores, DeviceKeyTest, ::testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

}  // namespace
}  // namespace server_test
