// Fuzzes the account cache "account" (id, name, avatar and session token) as it is read at launch.
#include "fuzz/support/FuzzEnv.h"
#include "services/AccountStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    fuzz::writeFile("account", data, size);
    AccountStore* store = AccountStore::shared();
    store->loadData();
    store->getToken();
    fuzz::settle();
    return 0;
}
