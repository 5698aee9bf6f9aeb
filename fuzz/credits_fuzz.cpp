// Fuzzes the enciphered hint-credit file "ss": an even first byte enciphers the rest with the
// build's key first, so the MessagePack reader behind the cipher is reached too.
#include <vector>

#include "engine/platform/Xxtea.h"
#include "fuzz/support/FuzzEnv.h"
#include "model/CoinManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    if (size > 0 && data[0] % 2 == 0) {
        const std::string& key = CoinManager::cipherKey();
        std::vector<uint8_t> sealed = engine::xxteaEncrypt(data + 1, size - 1,
                                                           reinterpret_cast<const uint8_t*>(key.data()), key.size());
        fuzz::writeFile("ss", sealed.data(), sealed.size());
    } else {
        fuzz::writeFile("ss", data, size);
    }
    CoinManager* coins = CoinManager::shared();
    coins->reloadForTesting();
    coins->getCount();
    coins->use(1);
    coins->add(1);
    fuzz::settle();
    return 0;
}
