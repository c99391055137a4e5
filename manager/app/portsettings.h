#pragma once
// The port values every transfer command uses, as stored in the communication key.
struct PortSettings {
    int ComP = 1;
    int ComSpeed = 115200;
    int RcvMode = 1;
    int WrMode = 1;
};

// Reads the four values; one that cannot be read takes its default, which is written back.
// A speed other than 460800 counts as 115200, a port outside 1 to 9 as 1.
PortSettings loadPortSettings();
