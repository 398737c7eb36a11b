#pragma once
// Configuration of the game-server client; it holds nothing.

class ClientConfig {};
