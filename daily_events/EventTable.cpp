// The built-in table of the five timed events, written as the JSON document the store reads.
#include "daily_events/EventTable.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

// Turns a few arguments per event into JSON objects of one fixed shape, gathered into an array in
// table order. The builder derives the picture paths from the event id and fills in the timing
// values that are the same for all five events. The table function supplies the texts, the grid
// size and three number lists, which events with the same grid size share. Nothing is kept between
// calls, so each call builds a fresh document.
json eventJson(int id, const char* name, const char* pushTitle, const char* pic, int columns, int rows,
               const json& beginner, const json& medium, const json& pro, const json& pushLabels,
               const char* saying, const char* running, const char* ended) {
    // Id 3 gives "event_3/", and so "event_3/event_img_popup_1.png" as the icon.
    std::string folder = "event_" + std::to_string(id) + "/";
    std::string icon = folder + "event_img_popup_1.png";
    std::string second = folder + "event_img_popup_2.png";
    // The braces become a JSON object only because each element is a pair that starts with a
    // string; one entry of another shape would turn the whole value into an array. In popLabels
    // and popIcons the position carries the meaning: the tips card reads entry 0 for an announced
    // event, 1 for a running one and 2 for an ended one.
    return json{
        {"id", id},
        {"name", name},
        {"icon", icon},
        {"pushTitle", pushTitle},
        {"pushLabels", pushLabels},
        {"popLabels", json::array({std::string("\"") + saying + "\" - Mr. Quillo.", running, ended})},
        {"popIcons", json::array({icon, second, second})},
        {"pic", pic},
        {"size", json::array({columns, rows})},
        {"beginner", beginner},
        {"medium", medium},
        {"pro", pro},
        {"wait", 0},
        {"announce", 60},
        {"duration", 10080},
    };
}

}  // namespace

json builtInEventTable() {
    // Each list has one number per grid cell, here 2 × 2 = 4, and the three lists go to beginner,
    // medium and pro in that order. A changed grid size needs lists of the new length.
    const json small[3] = {{0, 0, 1, 2}, {1, 0, 1, 2}, {1, 1, 1, 2}};
    const json nine[3] = {{0, 1, 0, 1, 1, 0, 0, 1, 2}, {1, 1, 0, 0, 2, 1, 1, 2, 2}, {1, 1, 1, 2, 2, 3, 0, 1, 2}};
    const json sixteen[3] = {{0, 0, 0, 1, 1, 0, 0, 1, 0, 1, 1, 2, 1, 0, 0, 2},
                             {0, 0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 0, 2, 1, 0, 2},
                             {1, 1, 2, 2, 2, 3, 0, 1, 2, 2, 2, 1, 1, 1, 2, 3}};
    const json spaced = {"Event is now on. 😆Come & play with us!😆",
                         "Event ends soon. 😆Hurry up! Come play with us!😆"};
    const json joined = {"Event is now on.😆Come & play with us!😆", "Event ends soon.😆Hurry up! Come play with us!😆"};
    const char* hurry = "Hurry up! Complete all levels in the allotted time and get a special photo!";
    const char* seeYou = "See you again! Let’s keep playing Sudoku!";
    return json::array({
        eventJson(1, "Breakfast", "#Breakfast#🍳🍳🍳", "res/events/event_large_1.png", 2, 2, small[0], small[1],
                  small[2], spaced, "A good sudoku solver must be a good cook.", hurry, seeYou),
        eventJson(2, "Happy Brunch", "#Happy Brunch#🥞🍟🥤", "res/events/event_large_2.png", 3, 3, nine[0], nine[1],
                  nine[2], spaced, "What’s your favorite brunch? Let me tell you mine.", hurry, seeYou),
        eventJson(3, "Lazy Afternoon", "#Lazy Afternoon#📙📙📙", "res/events/Picnic.png", 4, 4, sixteen[0],
                  sixteen[1], sixteen[2], joined, "I’m always dreaming of being a sudoku Master", hurry,
                  "See you again! Let’s keep playing Suodoku!"),
        eventJson(4, "Bonjour, Paris", "#Bonjour, Paris#🥳🥳🥳", "res/events/Pairs.png", 3, 3, nine[0], nine[1],
                  nine[2], joined, "Bonjour, Paris. Cant’ believe I’m in Paris!",
                  "Bonjour! Complete all levels in the allotted time and get a special photo!",
                  "Bye Paris! I’ll be back!"),
        eventJson(5, "It's New York!", "#It's New York!#🗽🗽🗽", "res/events/NewYork.png", 4, 4, sixteen[0],
                  sixteen[1], sixteen[2], joined, "I heart NY! Yes I do!",
                  "Yes we’re in New York! Complete all levels in the allotted time and get a special photo!",
                  "Bye New York! I’ll be back!"),
    });
}
