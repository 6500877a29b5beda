# Installation and packaging of the program and toolkit.
