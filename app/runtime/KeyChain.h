#pragma once
// The device key chain's placeholder: the app keeps nothing in it.

class KeyChain {};
