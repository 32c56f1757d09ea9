#include "tests/fuzz/fuzz_target.h"
#include "view/properties.h"

// The query of a view's address, as a link or the server's push gives it: "ids=[1,2]&tab=3". The bag reads any text;
// a screen that asks for a value of the wrong kind meets an `InvalidCastError`.
FUZZ_TARGET({
    .name = "view_query",
    .run =
        [](std::string_view bytes) {
            using namespace Orvel;
            Properties bag;
            bag.Parse(bytes);
            bag.ToString();
            Tolerating<InvalidCastError>([&] {
                bag.Get<int32_t>("id");
                bag.Get<std::string>("tab");
                bag.Get<std::vector<int32_t>>("ids");
            });
        },
    .seeds =
        [](Orvel::Seeds& seeds) {
            for (const char* query :
                 {"ids=[1,2]&tab=3", "id=7&name=Aoi", "tab=&ids=[]", "a=%20b&c", "ids=[x,2]&id=[1]"})
                seeds.Add(query);
        },
});
