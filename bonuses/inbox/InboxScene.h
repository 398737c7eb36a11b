#pragma once
// The scene "Inbox" laid out in code: the pop-up root with its canvas and camera, the panel that pops in, the
// close button, the list with its content and its empty-inbox text, and the coin burst. The row templates come
// from the "Inbox" bundles; DeclareRowClasses declares the classes their templates name (InboxItemBe with its
// Height, and the offer-group page's InboxMessage_5_Store, InboxMessage_5_StoreItemManageBe and
// InboxMessage_5_StoreItemBe), once. Positions are those of the 1280x720 reference; the art is placeholders.
// Main thread only.

namespace engine {
class GameObject;
}

class InboxScene {
public:
    static void DeclareRowClasses();
    static void Build(engine::GameObject& root);
};
