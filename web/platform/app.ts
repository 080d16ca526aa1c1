// The shell's application-information service.
import { invoke } from "./bridge";

export const getName = (): Promise<string> => invoke<string>("app.name");
export const getVersion = (): Promise<string> => invoke<string>("app.version");
export const getIdentifier = (): Promise<string> => invoke<string>("app.identifier");
